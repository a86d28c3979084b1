#pragma once
// The line writer that every generated source line passes through: it puts
// the indentation in front, numbers the line with five digits, sets a
// comment in column 41 of the text part (on a second line when the code
// reaches that column), counts the size and shows the running figure, and
// lets the keyboard be polled after every line.
//
// The comment is passed apart from the code, so that a byte 254 inside the
// code (a layout literal) is never taken for the comment mark.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace morvan::rptmake {

inline constexpr char kCommentMark = '\xFE';

struct LineWriterSettings {
  bool clipper = true;
  // Non-Clipper dialects: every "[" and "]" becomes these (first character
  // used; an empty one leaves the bracket as it is).
  std::string subscript_open = "[";
  std::string subscript_close = "]";
  // Inserted right after the first "PROCEDURE " of a line.
  std::string report_proc_prefix;
};

class LineWriter {
 public:
  // Receives one numbered line without its line end.
  using Sink = std::function<void(std::string_view line)>;
  // Shows the running size figure (whole thousands of GeneratedSize).
  using FigureDisplay = std::function<void(long figure)>;
  // Runs after every line (the keyboard poll; it may throw to abort).
  using AfterLine = std::function<void()>;

  LineWriter(LineWriterSettings settings, Sink sink, FigureDisplay show_figure = {},
             AfterLine after_line = {});

  // A line of code at the current indentation.
  void Write(std::string_view code) { Emit(code, nullptr); }
  // A line of code followed by a comment.
  void Write(std::string_view code, std::string_view comment) { Emit(code, &comment); }
  // A comment-only line.
  void Comment(std::string_view comment) { Emit({}, &comment); }

  // Indentation steps around nested blocks.
  void In() { indentation_ += 2; }
  void Out() { indentation_ -= 2; }
  int indentation() const { return indentation_; }
  void set_indentation(int n) { indentation_ = n; }

  long line_number() const { return line_number_; }
  void set_line_number(long n) { line_number_ = n; }

  float generated_size() const { return generated_size_; }
  void set_generated_size(float size) { generated_size_ = size; }
  long last_figure() const { return last_figure_; }

 private:
  void Emit(std::string_view code, const std::string_view* comment);

  LineWriterSettings settings_;
  char open_ = '[';
  char close_ = ']';
  Sink sink_;
  FigureDisplay show_figure_;
  AfterLine after_line_;
  int indentation_ = 0;
  long line_number_ = 0;
  float generated_size_ = 0.0f;
  long last_figure_ = 0;
  std::string line_;  // reused buffers
  std::string text_;
};

// The numbered lines of a work file in line-number order (the written order
// among equal numbers) without their numbers: the program as the program
// generator assembles it. Lines that do not start with five digits are left
// out.
std::vector<std::string> AssembleWorkFile(std::string_view work_file);
// The same lines, each handed to each in turn as a view into work_file:
// nothing is copied.
void ForEachAssembledLine(std::string_view work_file,
                          const std::function<void(std::string_view line)>& each);

}  // namespace morvan::rptmake
