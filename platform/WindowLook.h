#pragma once

#include <string_view>

#include "base/Geometry.h"
#include "platform/Color.h"
#include "platform/Surface.h"

namespace mirrabel::ui::look {

// The one light-grey bevelled look of frames, buttons, menus and dialogs.
inline constexpr gfx::Color kFace{192, 192, 192};
inline constexpr gfx::Color kHighlight{255, 255, 255};
inline constexpr gfx::Color kShadow{128, 128, 128};
inline constexpr gfx::Color kBlack{0, 0, 0};
inline constexpr gfx::Color kActiveCaption{0, 0, 128};
inline constexpr gfx::Color kInactiveCaption{128, 128, 128};
inline constexpr gfx::Color kActiveCaptionText{255, 255, 255};
inline constexpr gfx::Color kInactiveCaptionText{212, 208, 200};
inline constexpr gfx::Color kSelection{0, 0, 128};
inline constexpr gfx::Color kSelectionText{255, 255, 255};
inline constexpr gfx::Color kText{0, 0, 0};
inline constexpr gfx::Color kGreyedText{128, 128, 128};

inline constexpr int kCaptionHeight = 18;
inline constexpr int kDialogBorder = 3;
// Text cells are 15 pixels high; a menu line leaves one above and two below.
inline constexpr int kMenuLineHeight = 18;

// Glyphs only: the pixels between them keep their colour.
void drawText(gfx::Surface& target, Point at, std::string_view text, gfx::Color color,
              const Rect& clip);
// Grey with a white shadow, as greyed menu items show.
void drawGreyedText(gfx::Surface& target, Point at, std::string_view text, const Rect& clip);

// A raised edge two pixels wide just inside `r`; the inside is left alone.
void drawRaisedEdge(gfx::Surface& target, const Rect& r, const Rect& clip);
// The raised edge, filled with the face colour.
void drawRaisedPanel(gfx::Surface& target, const Rect& r, const Rect& clip);
// One-pixel dotted outline just inside `r`, every other pixel.
void drawDottedOutline(gfx::Surface& target, const Rect& r, gfx::Color color, const Rect& clip);

// A caption bar filling `bar`, with the caption centred and, when
// `closeBox` is not empty, a close box there.
void drawCaptionBar(gfx::Surface& target, const Rect& bar, std::string_view caption, bool active,
                    const Rect& closeBox);

void drawPushButton(gfx::Surface& target, const Rect& r, std::string_view text, bool pressed,
                    bool focused, const Rect& clip);

}  // namespace mirrabel::ui::look
