// A program's save as both programs make it: the files composed, then
// replaced all or none, in the program's own words when it cannot.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "common/files/file_replacement.h"
#include "common/messages/outcome.h"

namespace sway {

// What a program's save says without a destination, and the title it gives
// a file another program holds.
struct SaveWords {
  MessageKey noDestination;
  MessageKey noDestinationTitle;
  MessageIcon noDestinationIcon;
  MessageKey inUseTitle;
};

// The program's refusal when saveBasePath names no file, or the files
// replaced together (SaveComposedFiles).
Outcome SaveFiles(const SaveWords& words, const std::string& saveBasePath, const std::vector<ComposedFile>& files);

// A history beside its heading in a file of columns.
struct Column {
  const char* heading;
  const std::vector<double>* values;
};

// A file of these columns, their headings first, then one row per step
// 0 to rows - 1; it reads the histories, which must outlive it.
ComposedFile ColumnFile(std::string path, std::size_t rows, std::vector<Column> columns);

// The pair of files a save writes (the program's ParameterBytes and
// HistoryBytes, found beside its state), composed only when asked: they read
// the state, which must outlive them.
template <class State, class Inputs>
std::vector<ComposedFile> ResultFiles(const State& state, const Inputs& inputs, const std::string& saveBasePath) {
  return {{saveBasePath + kParameterSuffix, [&state, inputs] { return ParameterBytes(state, inputs); }},
          {saveBasePath + kHistorySuffix, [&state] { return HistoryBytes(state); }}};
}

// The save of a program's pair of files (its ResultFiles) with any files
// beside them, and its exact file alone (its ExactResponseFile), in its
// words (its SaveWordsOf): each found beside the program's state.
template <class State, class Inputs>
Outcome WriteResultFiles(const State& state, const Inputs& inputs, const std::string& saveBasePath,
                         const std::vector<ComposedFile>& beside = {}) {
  std::vector<ComposedFile> files = ResultFiles(state, inputs, saveBasePath);
  files.insert(files.end(), beside.begin(), beside.end());
  return SaveFiles(SaveWordsOf(state), saveBasePath, files);
}

template <class State, class Exact>
Outcome WriteExactResponseFile(const State& state, const Exact& exact, const std::string& saveBasePath) {
  return SaveFiles(SaveWordsOf(state), saveBasePath, {ExactResponseFile(state, exact, saveBasePath)});
}

}  // namespace sway
