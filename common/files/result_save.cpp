/*
 * Refuses a save that names no file, and builds column tables whose text is made only when the
 * save runs the composer.
 */
#include "common/files/result_save.h"

#include <utility>

#include "common/files/csv_line.h"
#include "common/files/paths.h"

namespace sway {

Outcome SaveFiles(const SaveWords& words, const std::string& saveBasePath, const std::vector<ComposedFile>& files) {
  if (NamesNoFile(saveBasePath))
    return Outcome::Failure(words.noDestination, words.noDestinationTitle, words.noDestinationIcon);
  return SaveComposedFiles(files, words.inUseTitle);
}

ComposedFile ColumnFile(std::string path, std::size_t rows, std::vector<Column> columns) {
  auto compose = [rows, columns = std::move(columns)] {
    std::vector<CsvItem> line;
    line.reserve(columns.size());
    for (const Column& column : columns) line.emplace_back(std::string(column.heading));
    std::string bytes;
    // An estimate that spares reallocations, not a limit: 100 rows of 2 columns reserve 64 + 101 *
    // 2 * 18 = 3700 bytes.
    bytes.reserve(64 + (rows + 1) * columns.size() * 18);
    WriteCsvLine(bytes, line);
    for (std::size_t i = 0; i < rows; ++i) {
      line.clear();
      // A history shorter than rows makes at() throw std::out_of_range, which ComposeFiles turns
      // into a failed save.
      for (const Column& column : columns) line.emplace_back(column.values->at(i));
      WriteCsvLine(bytes, line);
    }
    return bytes;
  };
  return {std::move(path), std::move(compose)};
}

}  // namespace sway
