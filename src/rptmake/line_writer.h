#pragma once
// The line writer that every generated source line passes through: it puts
// the indentation in front, numbers the line with five digits, sets a
// comment in column 41 of the text part (on a second line when the code
// reaches that column), counts the size and shows the running figure, and
// lets the keyboard be polled as the lines are written. The lines go
// straight into the generated text, each ended by CR LF.
//
// The comment is passed apart from the code, so that a byte 254 inside the
// code (a layout literal) is never taken for the comment mark.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "rptmake/generated_text.h"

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

// Lines written between two polls of the keyboard at most. A poll reads the
// terminal, which costs far more than a line; a user's key is still seen
// within microseconds.
inline constexpr int kLinesBetweenPolls = 128;

// Lines without comments that are always written together, as the lines
// after every layout line are: their text is made once for an indentation
// (dialect and prefix applied) and copied from then on.
class LineGroup {
 public:
  struct Line {
    int indentation;  // added to the writer's
    std::string_view code;
  };
  explicit LineGroup(std::vector<Line> lines) : lines_(std::move(lines)) {}

 private:
  friend class LineWriter;
  std::vector<Line> lines_;
  int made_for_ = -1;  // the indentation the text was made for
  std::string text_;   // the lines with blanks for their numbers, each ended by CR LF
  std::vector<size_t> starts_;
  std::vector<long> counts_;
};

class LineWriter {
 public:
  // Shows the running size figure (whole thousands of GeneratedSize).
  using FigureDisplay = std::function<void(long figure)>;
  // The keyboard poll, after the first line and then after every
  // kLinesBetweenPolls lines (it may throw to abort).
  using Poll = std::function<void()>;

  LineWriter(LineWriterSettings settings, GeneratedText& out, FigureDisplay show_figure = {},
             Poll poll = {});

  // A line of code at the current indentation.
  void Write(std::string_view code) { Emit(code, nullptr); }
  // A line of code followed by a comment.
  void Write(std::string_view code, std::string_view comment) { Emit(code, &comment); }
  // A comment-only line.
  void Comment(std::string_view comment) { Emit({}, &comment); }
  // The lines of a group, the same as writing them one by one.
  void Write(LineGroup& group);

  // A line of code put straight into the text, the same as Write(code),
  // for code that the dialect and the prefix leave as it stands (when
  // WritesAsItStands()): BeginCode gives room for up to `most` bytes of code
  // and 16 more that may be written over; EndCode takes where the code ends.
  bool WritesAsItStands() const { return !maps_brackets_ && settings_.report_proc_prefix.empty(); }
  char* BeginCode(size_t most);
  void EndCode(char* end);

  // Indentation steps around nested blocks.
  void In() { indentation_ += 2; }
  void Out() { indentation_ -= 2; }
  int indentation() const { return indentation_; }
  void set_indentation(int n) { indentation_ = n; }

  long line_number() const { return line_number_; }
  void set_line_number(long n);

  float generated_size() const { return generated_size_; }
  void set_generated_size(float size) { generated_size_ = size; }
  long last_figure() const { return last_figure_; }

 private:
  void Emit(std::string_view code, const std::string_view* comment);
  // The dialect's brackets and the procedure prefix, when they change the
  // line: the changed code and comment in the reused buffers.
  bool Adapt(std::string_view& code, std::string_view& comment, bool has_comment);
  char* PutNumber(char* at) const;
  void NextNumber();
  void Count(long count);
  void AfterLine();
  void Make(LineGroup& group);

  LineWriterSettings settings_;
  char open_ = '[';
  char close_ = ']';
  bool maps_brackets_ = false;
  GeneratedText& out_;
  FigureDisplay show_figure_;
  Poll poll_;
  int lines_to_poll_ = 1;
  int indentation_ = 0;
  long line_number_ = 0;
  char digits_[5] = {'0', '0', '0', '0', '0'};  // line_number_ as written
  float generated_size_ = 0.0f;
  long last_figure_ = 0;
  float next_thousand_ = 1.0f;  // last_figure_ / 1000 + 1
  char* code_start_ = nullptr;  // the code of the line BeginCode started
  std::string code_;            // reused buffers
  std::string comment_;
};

// The numbered lines of a work file in line-number order (the written order
// among equal numbers) without their numbers: the program as the program
// generator assembles it (see work_file_order.h for them one by one, without
// copies). Lines that do not start with five digits are left out.
std::vector<std::string> AssembleWorkFile(std::string_view work_file);

}  // namespace morvan::rptmake
