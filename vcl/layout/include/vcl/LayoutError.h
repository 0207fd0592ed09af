#pragma once
// A layout that cannot be read: what is wrong and where, by line and column.

#include <string>

#include "vcl/Exception.h"

namespace vcl {

class ELayoutError : public Exception {
 public:
  ELayoutError(int line, int column, const std::string& problem, const std::string& source = {})
      : Exception((source.empty() ? std::string() : source + ", ") + "line " +
                  std::to_string(line) + ", column " + std::to_string(column) + ": " + problem),
        line_(line),
        column_(column),
        problem_(problem) {}
  [[nodiscard]] int Line() const { return line_; }
  [[nodiscard]] int Column() const { return column_; }
  [[nodiscard]] const std::string& Problem() const { return problem_; }

 private:
  int line_;
  int column_;
  std::string problem_;
};

}  // namespace vcl
