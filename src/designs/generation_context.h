#pragma once
// The generation context that the program generator hands to the report
// generator and that the report generator hands on: the text file GENCTX.DAT
// in the current directory, one Name=Value per line (the value runs verbatim
// to the end of the line; lines starting with '#' are comments). Names this
// program does not know are kept and written back unchanged, in place.
// See docs/generation-context.md.

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace morvan {

inline constexpr char kContextFileName[] = "GENCTX.DAT";
inline constexpr int kLoopFlags = 10;

struct DeclaredFile {
  std::string name;
  int kind = 0;  // kinds 2 and 4 cannot be reference files
  std::string description;
  int order = 0;
  std::string mode;  // "R" reference, "S" special, "I"
};

struct GenerationContext {
  std::string program_name;
  int run_mode = 0;
  float generated_size = 0.0f;
  std::string report_proc_prefix;
  std::string program_proc_prefix;
  std::string record_locking;
  std::string array_declare_word;
  std::string subscript_open;
  std::string subscript_close;
  std::string parameter_word;
  std::string inline_if_name;
  std::vector<DeclaredFile> declared_files;
  long decl_line_counter = 0;
  std::array<int, kLoopFlags> loop_used{};
  int highest_total_element = 0;
  std::string report_name;
  int has_footer = 0;
  int has_totals = 0;

  // Files open at the start (see the hand-over document).
  std::string work_file;                 // channel 12, appended to
  std::string program_index;             // keyed channel 1
  std::string system_index;              // keyed channel 2
  std::optional<std::string> error_log;  // channel 10, only when already open

  // The lines as read, for writing back in place.
  std::vector<std::string> lines;

  // The index (1-based) of the declared file with this name, or 0.
  int FindDeclaredFile(const std::string& name) const;
};

// Parses the file's text. Numbers are read forgivingly (a leading number, else
// 0); a CR before the line end is dropped.
GenerationContext ParseGenerationContext(const std::string& text);
// The text to write back: the lines read, with the values of known items
// replaced in place and missing items appended; lines end with CR LF.
std::string FormatGenerationContext(const GenerationContext& context);

// "DeclaredFile=" value form: FileName|FileKind|FileDescription|FileOrder|FileMode.
DeclaredFile ParseDeclaredFile(const std::string& value);
std::string FormatDeclaredFile(const DeclaredFile& file);
// GeneratedSize and DeclLineCounter in the file.
std::string FormatReal(float value);

}  // namespace morvan
