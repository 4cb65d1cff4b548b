/*
 * Holds the text and layout of the help and About dialogs and looks them up by name. The first
 * lookup builds the whole table: buildTemplates gives the fixed layouts, and templatesWithKeys
 * passes each one except About through withKeysNamed, which inserts a paragraph on the keyboard
 * above OK and makes room for it. The finished table is kept in one static vector that is not
 * changed afterwards, so the spans and pointers handed out stay valid. Dialogs kept elsewhere can
 * use the same helpers and call withKeysNamed themselves.
 */
#include "resources/DialogTemplates.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/DialogLayout.h"

namespace mirrabel {

using ui::DialogControl;
using ui::DialogTemplate;
using ui::DialogUnitRect;
using Kind = ui::DialogControl::Kind;

// Makes a text control that is not marked as centred. The rectangle is x, y, width, height in
// dialog units, counted from the dialog's own corner.
DialogControl dialogText(std::string words, DialogUnitRect rect) {
  return {.kind = Kind::Text, .text = std::move(words), .rect = rect};
}

// Makes the 40 by 18 OK button with its top left corner at (x, y). withKeysNamed finds the button
// by its id 1, so that id has to stay the same in both places.
DialogControl okButton(int x, int y) {
  return {.kind = Kind::Button, .text = "OK", .rect = {x, y, 40, 18}, .id = 1};
}

namespace {

// Every screen's keys, and what its own controls add to them.
constexpr const char* kButtonKeys =
    "Keys: Tab moves between the Buttons, Space or Enter presses one, Escape goes back, F10 "
    "opens the Menu, B shows what Chance alone would show, F12 saves a Picture.";
// Added after the common sentence for ScreenKeys::Dates. The steps of 1 and 8 Draws are the same
// as those of the buttons that the date dialogs describe.
constexpr const char* kDateKeys = "Left/Right: 1 Draw Back or Ahead; Up/Down: 8 Draws.";
// Added after the common sentence for ScreenKeys::EntryGrid, which templatesWithKeys gives to
// DIALOG_7B alone.
constexpr const char* kEntryKeys =
    "Arrows move a Frame over the Numbers; Space or Enter then selects or deselects its Number.";

// The wrapped text's height in dialog units: a line is 9 units.
int textHeight(const std::string& words, int width) {
  // wrapWords takes its width in pixels while the templates use dialog units, so the width is
  // converted first. Only the width of the converted rectangle is used; the 9 is just a line's
  // height to complete it.
  const int widthPx = ui::dialogUnitsToPixels({0, 0, width, 9}).width();
  // One line counts 9 units, so words that wrap into three lines need a height of 27.
  return 9 * static_cast<int>(ui::wrapWords(words, widthPx).size());
}

}  // namespace

// Takes the dialog by value and returns the enlarged copy. The space comes from pushing OK down
// and growing the dialog by the same amount, so the controls above OK keep their places. Call it
// once for each template: a second call would add the paragraph again.
ui::DialogTemplate withKeysNamed(ui::DialogTemplate dialog, ScreenKeys keys) {
  // The common sentence comes first for every kind of screen. ScreenKeys::Buttons matches neither
  // test below and adds nothing to it.
  std::string words = kButtonKeys;
  if (keys == ScreenKeys::Dates) words += std::string(" ") + kDateKeys;
  if (keys == ScreenKeys::EntryGrid) words += std::string(" ") + kEntryKeys;
  DialogControl* ok = nullptr;
  for (DialogControl& control : dialog.controls) {
    // The loop does not stop at a match, so if several buttons had id 1 the last one would be
    // used.
    if (control.kind == Kind::Button && control.id == 1) ok = &control;
  }
  // Without an OK button there is no place to measure from, and the dialog goes back unchanged.
  if (ok == nullptr) return dialog;
  // Leaves 6 units free on the left and on the right, the left 6 being the x of the inserted text.
  // DIALOG_1 is 164 wide, so its paragraph gets 152.
  const int width = dialog.rect.width - 12;
  const int height = textHeight(words, width);
  // A blank between the dialog's own words and the keys, and between the
  // keys and OK.
  const int top = ok->rect.y + 3;
  // The paragraph starts 3 units below OK's old top and OK moves to 3 units below the paragraph,
  // hence the 6. In DIALOG_1 OK is at y 23: if the words took three lines, 27 units, they would
  // run from 26 to 53 and OK would move to 56.
  ok->rect.y += height + 6;
  // Growing by the same amount keeps the margin under OK. With those 27 units DIALOG_1 goes from
  // 45 to 78 high, and OK, now ending at 74 and not 41, still has 4 units below it.
  dialog.rect.height += height + 6;
  // The text goes in just before the last control, so OK has to be the last one in a template for
  // the paragraph to precede it and for OK to remain last. Inserting may move the controls in
  // memory, which leaves the ok pointer invalid; that is why OK is moved before this step and not
  // touched after it.
  dialog.controls.insert(dialog.controls.end() - 1, dialogText(words, {6, top, width, height}));
  return dialog;
}

namespace {

// Differs from dialogText only in setting the centred flag; the About dialog uses it for its two
// lines of text.
DialogControl centredText(std::string words, DialogUnitRect rect) {
  return {.kind = Kind::Text, .text = std::move(words), .rect = rect, .centred = true};
}

// Each entry gives name, title, rectangle and controls, in that order. The heights and the OK
// positions are those before the keys are added, so a dialog is laid out here as if that paragraph
// did not exist. OK stands last in every entry, as withKeysNamed needs. Names have to be unique,
// because findDialogTemplate returns the first match.
std::vector<DialogTemplate> buildTemplates() {
  return {
      {"DIALOG_1",
       "Frequency Analyses Help",
       {78, 14, 164, 45},
       {dialogText("Analyze how many Times Numbers were drawn during Indicated Period of Time.",
                   {6, 3, 157, 18}),
        okButton(62, 23)}},
      {"DIALOG_2",
       "Regression Analyses Help",
       {22, 14, 274, 151},
       {dialogText("Analyze Frequency and Regression of Drawings during Indicated Period of Time.",
                   {6, 3, 264, 9}),
        dialogText("Colored Text show Regression Factor, Correlation Coefficient, and Frequency "
                   "(Expected Frequency in Brackets) of Drawing for Indicated Number.",
                   {6, 16, 254, 18}),
        dialogText("Each Color is attributed to a Particular Time-Period.", {6, 35, 167, 9}),
        dialogText(
            "Positive Regression Factor means Increasing the Number Drawing Frequency during "
            "Tested Time-Period, Negative means Decreasing.",
            {6, 45, 259, 18}),
        dialogText(
            "Correlation Coefficient indicates how Closely the Line of Regression is Related to "
            "Actual Increasing or Decreasing of Drawing Frequency. In Brackets Correlation "
            "Coefficient shown in Percents. The Best Possible Correlation = 1 or -1 (100 %).",
            {6, 64, 265, 27}),
        dialogText(
            "Graphic Representation of Regression for Particular Time-Period is shown on Graph "
            "as a Colored Line. Vertical Lines show Actual Drawings.",
            {6, 92, 244, 18}),
        dialogText(
            "To select Number for Testing use: Up/Dn Buttons, or choose a Number from Pop-Up "
            "'Number to Test' Menu.",
            {6, 113, 250, 18}),
        okButton(117, 130)}},
      {"DIALOG_3",
       "Conjunction Analyses Help",
       {68, 14, 182, 72},
       {dialogText(
            "Analyze how many Times Numbers were drawn with Particular Number during Indicated "
            "Period of Time.",
            {6, 3, 177, 18}),
        dialogText(
            "Select Number to test by Clicking the Left Mouse Button over the Number or Vertical "
            "Line on Graph for that Number.",
            {6, 24, 164, 27}),
        okButton(71, 53)}},
      {"DIALOG_4",
       "'OVERDUE' Chart Analyses Help",
       {67, 14, 186, 84},
       {dialogText("Analyze which Numbers are 'OVERDUE' for Drawing and Should be drawn in Near "
                   "Future, if there is a Tendency for the Frequencies to become 'Equal'.",
                   {6, 3, 172, 26}),
        dialogText("Numbers are rated from 0 to 10, 0 meaning very 'HOT' Number, drawn very Often "
                   "Recently, and 10 meaning very 'COLD' Number, 'OVERDUE' for Drawing(?).",
                   {6, 35, 180, 28}),
        okButton(73, 63)}},
      {"DIALOG_5",
       "Frequency Chart Help",
       {67, 14, 187, 56},
       {dialogText("Analyze Number of Times Numbers were drawn from Saturday October 18, 1986 to "
                   "Selected Date.",
                   {6, 3, 175, 18}),
        dialogText("First select End-Date for the Chart, then View the Chart.", {6, 25, 185, 9}),
        okButton(73, 35)}},
      {"DIALOG_5A",
       "Frequency Chart - Select Date Help",
       {65, 14, 191, 150},
       {dialogText("Analyze Number of Times Numbers were drawn from Saturday October 18, 1986 to "
                   "Selected Date.",
                   {6, 3, 172, 18}),
        dialogText("First select End-Date for the Chart.", {6, 23, 118, 9}),
        dialogText("To select Date:", {6, 35, 53, 9}),
        dialogText(
            "Use 'Go Back' or/and 'Go Forward' Pop-Up Menus. Choose: go 100, 200, 500, or 1000 "
            "Draws Back or Forward, or/and",
            {12, 47, 169, 27}),
        dialogText(
            "Click Left Mouse Button over Buttons Indicating to go: 1 Draw Back, 8 Draws Back, "
            "1 Draw Ahead,8 Draws Ahead, to First Entered Draw (Saturday October 18, 1986), or "
            "to Last Entered Draw.",
            {12, 73, 178, 36}),
        dialogText("When Date is selected click on 'View Chart' Button to View the Chart.",
                   {6, 115, 169, 18}),
        okButton(75, 131)}},
      {"DIALOG_5B",
       "Frequency Chart Help",
       {92, 14, 142, 71},
       {dialogText("Analyze Number of Times Numbers were drawn from Saturday October 18, 1986 to "
                   "Selected Date.",
                   {6, 3, 136, 27}),
        dialogText("To change to Bonus Numbers Included or Excluded press Appropriate Button.",
                   {6, 32, 130, 18}),
        okButton(51, 52)}},
      {"DIALOG_6",
       "'PATTERNS' Analyses Help",
       {63, 14, 197, 88},
       {dialogText("Analyze 'Patterns' composed from Past Two Year Draws.", {6, 3, 187, 9}),
        dialogText(
            "Each Small Vertical Magenta Line represents one Draw of a Number. Numbers are each "
            "in One Row of Magenta Lines. Indicated Number is Highlighted with Yellow Color.",
            {6, 17, 189, 27}),
        dialogText("To change Indicated Number click the Left Mouse Button over the Row or Draw of "
                   "Interest.",
                   {6, 49, 184, 18}),
        okButton(78, 68)}},
      {"DIALOG_7",
       "Enter New or Change Old Data Help",
       {95, 14, 132, 74},
       {dialogText("Entering Numbers of New Draw or Changing Number(s) of Old Data.",
                   {6, 3, 116, 18}),
        dialogText(
            "First Select Date for Input, then Enter New or Change Old Number(s), and Finally "
            "Save the Input.",
            {6, 25, 123, 27}),
        okButton(46, 54)}},
      {"DIALOG_7A",
       "Enter New or Change Old Data - Select Date Help",
       {57, 14, 207, 112},
       {dialogText("Enter New or Change Old Number(s) (up to 208 Draws Back).", {6, 3, 198, 9}),
        dialogText("First select Date for Changes.", {6, 16, 102, 9}),
        dialogText("To select Date:", {17, 29, 58, 9}),
        dialogText(
            "Click Left Mouse Button over Buttons Indicating to go: 1 Draw Back, 8 Draws Back, "
            "1 Draw Ahead, 8 Draws Ahead, or to Last Entered Draw.",
            {17, 42, 177, 27}),
        dialogText("When Date is selected click on 'Enter/Change Data' Button to do the Input.",
                   {6, 74, 192, 18}),
        okButton(83, 92)}},
      {"DIALOG_7B",
       "Enter New or Change Old Data Help",
       {27, 14, 273, 133},
       {dialogText("Enter New or Change Old Numbers for Selected Date.", {6, 3, 181, 9}),
        dialogText(
            "New Numbers: to enter Number click Left Mouse Button over Desired Number. Selected "
            "Number will be inside Red Rectangle.",
            {6, 20, 257, 18}),
        dialogText(
            "Old Numbers: to change Number First deselect Unwanted Number by clicking Left Mouse "
            "Button over the Number. Red Rectangle should disappear.",
            {6, 43, 253, 17}),
        dialogText("Select New Number by Clicking Left Mouse Button over Desired Number. Selected "
                   "Number will be in Red Rectangle.",
                   {6, 59, 239, 17}),
        dialogText(
            "When done, and Input is Valid, Message: 'Data is VALID and CAN be Saved' appears. "
            "Now, save New Input by Clicking 'Save New Data and Exit' (top) Button. To abandon "
            "Entering just Click 'Exit without Saving' Button.",
            {6, 81, 265, 27}),
        okButton(120, 112)}},
      {"DIALOG_8",
       "Archives and Trend Graph Help",
       {86, 14, 149, 63},
       {dialogText("Analyze Frequency Trend Graph of Number Drawing from Selected Date.",
                   {6, 3, 143, 18}),
        dialogText("First select Start-Date for Graph, then View the Graph.", {6, 24, 140, 18}),
        okButton(54, 42)}},
      {"DIALOG_8A",
       "Archives and Trend Graph - Select Date Help",
       {65, 14, 190, 151},
       {dialogText("Analyze Frequency Trend of Numbers Drawing from Selected Date.",
                   {6, 3, 170, 18}),
        dialogText("First select Start-Date for the Graph.", {6, 27, 122, 9}),
        dialogText("To select Date:", {6, 39, 57, 9}),
        dialogText(
            "Use 'Go Back' or/and 'Go Forward' Pop-Up Menus. Choose: go 100, 200, 500, or 1000 "
            "Draws Back or Forward, or/and",
            {10, 49, 165, 27}),
        dialogText(
            "Click Left Mouse Button over Buttons Indicating to go: 1 Draw Back, 8 Draws Back, "
            "1 Draw Ahead, 8 Draws Ahead, to First Entered Draw (Saturday October 18, 1986), or "
            "to the Last Entered Draw.",
            {10, 74, 176, 36}),
        dialogText("When Date is Selected click on 'View Graph' Button to View the Graph.",
                   {6, 112, 167, 18}),
        okButton(75, 130)}},
      {"DIALOG_8B",
       "Trend Graph Help",
       {65, 15, 190, 101},
       {dialogText("Graph shows Frequency Trend of Number Drawing between two Indicated Dates.",
                   {6, 3, 168, 17}),
        dialogText(
            "When Red Line goes Up, it means the Frequency of Drawing a Particular Number was "
            "Increasing, when it goes Down, Frequency was Decreasing.",
            {6, 25, 177, 27}),
        dialogText(
            "To select Number for Testing use: Up/Dn Buttons, or choose a Number from Pop-Up "
            "'Number to Test' Menu.",
            {6, 55, 180, 18}),
        okButton(75, 81)}},
      {"DIALOG_9",
       "Skipping Habit Table Help",
       {61, 14, 199, 116},
       {dialogText(
            "Analyze Skipping Habit of Drawing of Particular Number during Indicated Period of "
            "Time.",
            {6, 4, 185, 18}),
        dialogText("Select Time-Period from 'Time-Period' Pop-Up Menu.", {6, 27, 175, 9}),
        dialogText("Possible Selections:", {6, 40, 71, 9}),
        dialogText("1. Past 2 Years", {81, 40, 57, 9}),
        dialogText("2. Past Year", {142, 40, 56, 9}),
        dialogText("3. Past 6 Months", {15, 52, 59, 9}),
        dialogText("4. Past 3 Months", {81, 52, 60, 9}),
        dialogText("5. Past 6 Weeks", {142, 52, 56, 9}),
        dialogText("6. Since Saturday October 18, 1986", {15, 64, 145, 9}),
        dialogText(
            "To select Number for Testing use: Up/Dn Buttons, or choose a Number from Pop-Up "
            "'Number to Test' Menu.",
            {6, 77, 180, 18}),
        okButton(79, 96)}},
      {"DIALOG_0",
       "Random Number Generator Help",
       {79, 14, 163, 61},
       {dialogText("Generate a Set of 6 Random Numbers.", {6, 3, 129, 9}),
        dialogText("To generate New Set of Random Numbers click on 'Generate New Random Numbers' "
                   "Button.",
                   {6, 16, 155, 18}),
        okButton(61, 38)}},
      {"ABOUT",
       "About ",
       {85, 14, 149, 145},
       {centredText("Quorvane 'Mirrabel 6/51' Analyzer", {9, 15, 131, 9}),
        {.kind = Kind::Icon, .text = "QM", .rect = {66, 40, 16, 16}},
        centredText("for the Linux Desktop", {24, 64, 100, 10}),
        {.kind = Kind::Frame, .text = "", .rect = {8, 8, 133, 106}},
        okButton(54, 121)}},
  };
}

}  // namespace

// The help of every screen names its keys; About is no help.
std::vector<DialogTemplate> templatesWithKeys() {
  std::vector<DialogTemplate> templates = buildTemplates();
  for (DialogTemplate& dialog : templates) {
    // About keeps its layout from the table, with OK at y 121 in a height of 145.
    if (dialog.name == "ABOUT") continue;
    // The kind of screen is chosen by exact name: the three select-date dialogs get the date keys,
    // DIALOG_7B the number grid's keys, and any other name the common sentence only. A new or
    // renamed date dialog must be added here, or its help leaves the arrow keys out without any
    // error.
    const ScreenKeys keys =
        dialog.name == "DIALOG_5A" || dialog.name == "DIALOG_7A" || dialog.name == "DIALOG_8A"
            ? ScreenKeys::Dates
        : dialog.name == "DIALOG_7B" ? ScreenKeys::EntryGrid
                                     : ScreenKeys::Buttons;
    // The name has been read by now, as the move may leave the element empty until the result is
    // assigned back to it.
    dialog = withKeysNamed(std::move(dialog), keys);
  }
  return templates;
}

std::span<const ui::DialogTemplate> dialogTemplates() {
  // Built on the first call, which also wraps the key texts of all the dialogs; later calls reuse
  // the result. The span points into this vector, so it must not be resized or rebuilt once handed
  // out.
  static const std::vector<DialogTemplate> templates = templatesWithKeys();
  return templates;
}

// Searches the table in order and returns a pointer into it, which the caller must not delete. The
// name has to match exactly, including case.
const ui::DialogTemplate* findDialogTemplate(std::string_view name) {
  for (const DialogTemplate& dialog : dialogTemplates()) {
    if (dialog.name == name) return &dialog;
  }
  // A name that is not in the table gives null, so callers have to check. That includes DIALOG_B,
  // which backtestHelpDialog() builds on its own.
  return nullptr;
}

}  // namespace mirrabel
