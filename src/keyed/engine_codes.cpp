/*
 * Looks up the fixed message for an engine error code. The results are string literals, so the
 * caller must not free them, and a code without a message, 0 included, gives an empty string
 * rather than null. Some codes here, such as 8, 12 and 21, have no name in EngineError.
 */
#include "keyed/engine_codes.h"

namespace morvan::keyed {

const char* EngineErrorText(int code) {
  switch (code) {
    case 1:
      return "Unknown isam function call";
    case 2:
      return "Corrupt header record";
    case 3:
      return "Channel no. already in use";
    case 4:
      return "Key not found";
    case 5:
      return "File specified is not a Tarvel index file";
    case 6:
      return "Invalid key length supplied to create routine";
    case 7:
      // Same text as code 2, so the message alone does not tell kBadHeader from kCorruptFile; the
      // code must be kept for that.
      return "Corrupt header record";
    case 8:
      return "Illegal next record number";
    case 9:
      return "Key already on file for write key request";
    case 10:
      return "File not open";
    case 11:
      return "Error in creating file";
    case 12:
      return "Maximum no. of levels exceeded";
    case 13:
      return "Key not on file for deletion";
    case 14:
      return "Key not on file for delete key request";
    case 20:
      return "Duplicate specifier (D,d,U,u) invalid";
    case 21:
      return "Illegal file position(lseek)";
    case 22:
      return "Illegal write during creation";
    case 23:
      return "Illegal read during open";
    case 24:
      return "Error in opening file";
    case 25:
      return "Illegal read";
    case 26:
      return "Illegal write";
    case 27:
      return "File Locked";
    default:
      return "";
  }
}

}  // namespace morvan::keyed
