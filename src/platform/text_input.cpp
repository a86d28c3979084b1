#include "platform/text_input.h"

#include <algorithm>
#include <cstring>

#include "platform/run_time_error.h"

namespace morvan::platform {

size_t TextInput::NextOf(int which, char c) {
  size_t& next = next_[which];
  if (next == std::string_view::npos || next < at_) {
    const void* p = std::memchr(bytes_.data() + at_, c, bytes_.size() - at_);
    next = p ? static_cast<size_t>(static_cast<const char*>(p) - bytes_.data()) : bytes_.size();
  }
  return next;
}

std::string TextInput::Line() {
  if (AtEnd()) Raise(kInputPastEnd, "LINE INPUT");
  // The same line as text_input::ReadLine gives, found by memchr: the bytes
  // are all in memory, and a layout can be megabytes of them. Where each
  // line end was found is kept, so no byte is searched twice for it.
  const size_t end = std::min({NextOf(0, '\r'), NextOf(1, '\n'), NextOf(2, '\x1A')});
  std::string line(bytes_.substr(at_, end - at_));
  at_ = end;
  if (at_ < bytes_.size() && (bytes_[at_] == '\r' || bytes_[at_] == '\n'))
    text_input::FinishLine(*this, Read());
  return line;
}

std::string TextInput::Item() {
  auto item = text_input::ReadItem(*this);
  if (!item) Raise(kInputPastEnd, "INPUT");
  return *item;
}

}  // namespace morvan::platform
