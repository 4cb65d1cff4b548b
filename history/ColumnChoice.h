#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "history/DateReader.h"

namespace mirrabel {

// What --columns names: the date column, the numbers (six columns side by
// side, or one column holding all six), the file's draw numbers, and the
// order of slash dates. What it leaves out is found from the file.
struct ColumnChoice {
  std::optional<std::size_t> date;  // counted from 0
  std::optional<std::vector<std::size_t>> numbers;
  std::optional<std::size_t> draw;
  std::optional<SlashOrder> slashOrder;
};

// Reads "date=2,numbers=3-8", "numbers=Zahl 1-Zahl 6", "numbers=4" (one
// field of six), "draw=1", "order=month-first": a column by its number
// from 1 or by the name the header gives it (`header`, empty when the file
// has none; case and blanks around it do not matter), among `columns`.
Result<ColumnChoice> readColumnChoice(std::string_view text, const std::vector<std::string>& header,
                                      std::size_t columns);

}  // namespace mirrabel
