#pragma once
// Copying blocks of statement lines between routines and reports through
// block files (data directory + block name + ".$$$", their format is in
// designs/block_file.h). Shared by the statement library
// and report processing through the statement editor.

#include <string>

#include "statements/statement_lines.h"

namespace morvan {

struct Context;

// The block name question at line 24 column 1: a field of 8 characters at
// column 37 preset to "BLOCK". The list key or an empty name lists the block
// files of the data directory; a name taken from it is used, otherwise the
// question is asked again. A name that is not a plain file name is refused
// with a message and asked again. Lines 24-25 are cleared afterwards. False
// when the user pressed Escape.
bool AskBlockName(Context& ctx, const std::string& question, std::string& name);

// Asks for the block name and writes every non-empty line from start to end
// (1-based, start <= end) to the block file, replacing it whole. Escape
// writes nothing; a file error shows "Block Copy Failed" for the message
// time. The caller unmarks the block.
void CopyBlockToFile(Context& ctx, const StatementLines& lines, int start, int end);

// Asks for the block name and inserts the non-empty lines of the block file
// at line current, cut to max_length: the lines from current to the last
// used line move down to make room, as many block lines as there are free
// lines at the end of the list are taken, and the moved lines then follow
// the inserted ones directly. A file error shows "Block Read Failed" for the
// message time and inserts nothing.
void ReadBlockFromFile(Context& ctx, StatementLines& lines, int current, int max_length);

}  // namespace morvan
