/*
 * Counts the lines of a listing and breaks it into pages, sending all output through the hooks.
 * BodyLine cuts a text into pieces; for each one MakeRoom ends a full page through EndPage and
 * Heading before Line writes and counts it. Once the listing is aborted body lines are dropped,
 * while Line and Heading still write.
 */
#include "toolkit/listing_pager.h"

#include <algorithm>

namespace morvan {
namespace {

// Blank lines that fill a sheet are bounded whatever the configured sheet
// length says.
constexpr int kMostSheetLines = 255;

}  // namespace

std::vector<std::string> ListingPieces(const std::string& text, int length) {
  // A length below 1 counts as 1; with 0 the loop below would never advance.
  const size_t n = static_cast<size_t>(std::max(length, 1));
  if (text.empty()) return {""};
  std::vector<std::string> pieces;
  for (size_t i = 0; i < text.size(); i += n) pieces.push_back(text.substr(i, n));
  return pieces;
}

ListingPager::ListingPager(PageLayout layout, PagerHooks hooks)
    : layout_(layout), hooks_(std::move(hooks)), count_(layout.first_count) {}

int ListingPager::Capacity() const {
  // With page length 3, kAbovePageLength holds 4 lines and kAtPageLength 3.
  return layout_.end == PageEnd::kAbovePageLength ? layout_.page_length + 1 : layout_.page_length;
}

void ListingPager::Heading() {
  if (layout_.sheet_length > 0 && page_ >= 1) {
    const int sheet = std::min(layout_.sheet_length, kMostSheetLines);
    for (int c = count_ + 1; c <= sheet; ++c) hooks_.write("", c);
  }
  if (hooks_.begin_page) hooks_.begin_page();
  ++page_;
  count_ = 0;
  // Heading and repeat lines leave this false, so a page holding nothing else is not ended again.
  page_has_body_ = false;
  if (hooks_.heading) hooks_.heading();
}

bool ListingPager::EndPage() {
  if (aborted_ || !page_has_body_) return false;
  if (hooks_.turn_page && !hooks_.turn_page()) aborted_ = true;
  if (aborted_) return false;
  Heading();
  if (hooks_.repeat) hooks_.repeat();
  return true;
}

bool ListingPager::MakeRoom(int lines) {
  if (!aborted_ && count_ + lines > Capacity()) EndPage();
  return !aborted_;
}

void ListingPager::Line(const std::string& text) {
  for (const std::string& piece : ListingPieces(text, layout_.width)) {
    ++count_;
    hooks_.write(piece, count_);
  }
}

void ListingPager::BodyLine(const std::string& text) {
  for (const std::string& piece : ListingPieces(text, layout_.width)) BodyPiece(piece);
}

void ListingPager::BodyPiece(const std::string& text) {
  if (!MakeRoom(1)) return;
  Line(text);
  page_has_body_ = true;
}

}  // namespace morvan
