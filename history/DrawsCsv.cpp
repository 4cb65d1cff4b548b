#include "history/DrawsCsv.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "history/Calendar.h"

namespace mirrabel {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

std::string isoDate(const DrawDate& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

std::string failure(const std::filesystem::path& path, int error) {
  return "cannot write " + path.string() + ": " + std::strerror(error);
}

}  // namespace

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

std::string writeDrawsCsv(const DrawHistory& history, const std::filesystem::path& path) {
  const std::string csv = drawsCsv(history);
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) return failure(path, errno);
  if (std::fwrite(csv.data(), 1, csv.size(), file.get()) != csv.size() ||
      std::fflush(file.get()) != 0) {
    return failure(path, errno);
  }
  // A full disk may only show when the file is closed.
  if (std::fclose(file.release()) != 0) return failure(path, errno);
  return {};
}

}  // namespace mirrabel
