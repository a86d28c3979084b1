#pragma once
// Numbered file channels as the programs use them: sequential text files
// (input, output, append) and random-access files of fixed-length records.
// Every failure is thrown as a RunTimeError with the number of the error
// table (53 file not found, 52 bad file number, 55 already open, 62 input past
// end, 57 device I/O, 61 disk full, 63 bad record number, ...).
//
// Text lines are written with CR LF and read with or without the CR. A byte
// 26 ends a text file. Random records past the end read as all NUL bytes.

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace morvan::platform {

enum class FileMode { kInput, kOutput, kAppend, kRandom };

class FileChannels {
 public:
  explicit FileChannels(FileSystem& fs) : fs_(fs) {}
  ~FileChannels();
  FileChannels(const FileChannels&) = delete;
  FileChannels& operator=(const FileChannels&) = delete;

  // record_length > 0 only for kRandom. A random open that finds no file
  // creates it unless read_only is set (then error 53).
  void Open(int channel, const std::string& dos_name, FileMode mode, int record_length = 0,
            bool read_only = false);
  bool IsOpen(int channel) const { return open_.count(channel) != 0; }
  FileMode ModeOf(int channel) const;
  void Close(int channel);
  void CloseAll();

  // Sequential input.
  bool AtEnd(int channel);
  std::string LineInput(int channel);  // a whole line without CR LF
  // One item of a sequential data file (see platform/text_input.h).
  std::string InputItem(int channel);
  // Sequential output: text then CR LF (or without line end).
  void PrintLine(int channel, const std::string& text);
  void PrintText(int channel, const std::string& text);
  // Appends text with a single write at the end of the file, so that a
  // program killed before it leaves none of it behind. A failed write cuts
  // the file back to the length it had, then throws.
  void AppendInOneWrite(int channel, const std::string& text);
  // The same for text kept in pieces, written one after another at once.
  void AppendInOneWrite(int channel, const std::vector<std::string_view>& pieces);

  // Random access, records numbered from 1.
  std::string GetRecord(int channel, long record);
  void PutRecord(int channel, long record, const std::string& bytes);
  long RecordCount(int channel);  // whole records in the file

 private:
  struct Channel;
  struct Reader;
  Channel& Get(int channel, const char* where);
  int PeekByte(Channel& c);
  int ReadByte(Channel& c);
  FileSystem& fs_;
  std::map<int, std::shared_ptr<Channel>> open_;  // shared_ptr: Channel is incomplete here
};

}  // namespace morvan::platform
