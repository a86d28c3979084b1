#pragma once
// The per-program context: the state that lives across calls for a whole
// program run (colour state, save slots, channels, configuration, message
// state, keyboard, keyed files), passed by reference to every routine.
// Nothing in the suite is global. Headers that only pass the context on
// declare it (struct Context;) instead of including this one.

#include <string>

#include "keyed/engine.h"
#include "keyed/trum3.h"
#include "keyed/trum_request.h"
#include "platform/file_channels.h"
#include "platform/platform.h"
#include "toolkit/colour_state.h"
#include "toolkit/configuration.h"
#include "toolkit/field_request.h"
#include "toolkit/keyboard_state.h"
#include "toolkit/menu_state.h"
#include "toolkit/message_state.h"
#include "toolkit/screen_state.h"

namespace morvan {

struct Context {
  explicit Context(platform::Platform& p)
      : platform(p),
        console(p.console),
        video(p.console.Video()),
        files(p.files),
        channels(p.files),
        engine(p.files) {}

  platform::Platform& platform;
  platform::Console& console;
  platform::VideoMemory& video;
  platform::FileSystem& files;

  std::string program_name;  // FORMPNT, RPTPROC, RPTMAKE, CODEBANK

  // Library state.
  ScreenState screen;
  ColourState colour;
  platform::FileChannels channels;

  // Configuration read at start-up.
  SessionConfig config;
  KeyNames key_names;
  KeyTable keys;
  ScreenKeys screen_keys;
  std::string session_label;
  int numeric_sign_before = 1;  // numeric display style from the sign position

  // Common-block variables.
  MessageState message;
  KeyboardState keyboard;  // the program's clock position
  MenuState menu;

  // Keyed files.
  keyed::Engine engine;
  keyed::TrumRequest trum;
  keyed::Trum3State trum3;

  // The shell's end-program prompt, installed at start-up, for the library
  // routines that must end the program's current work (FieldEntry's invalid
  // mode). It does not return.
  void (*end_program_prompt)(Context&) = nullptr;

  // Data file name: the data directory prefix + name + extension.
  std::string DataFile(const std::string& name_and_ext) const {
    return config.data_prefix + name_and_ext;
  }
};

}  // namespace morvan
