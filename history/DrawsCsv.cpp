/*
 * Writes the whole archive as CSV text, taking the weekday and date of each row from the draw
 * number through dateOfDraw, because a stored draw holds nothing but its six numbers.
 */
#include "history/DrawsCsv.h"

#include "history/Calendar.h"
#include "history/ImportText.h"

namespace mirrabel {

std::string drawsCsv(const DrawHistory& history) {
  std::string csv = "draw,weekday,date,n1,n2,n3,n4,n5,n6\n";
  csv.reserve(csv.size() + 48 * history.archive.size());
  for (DrawIndex n = 1; n <= static_cast<DrawIndex>(history.archive.size()); ++n) {
    const DrawDate date = dateOfDraw(n);
    csv += std::to_string(n);
    csv += ',';
    csv += date.weekdayName;
    csv += ',';
    csv += isoDate(date);
    for (Number number : history.draw(n)) {
      csv += ',';
      csv += std::to_string(number);
    }
    csv += '\n';
  }
  return csv;
}

}  // namespace mirrabel
