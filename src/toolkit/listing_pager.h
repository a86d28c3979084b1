#pragma once
// The page keeping of a printed listing: the line count, the page number,
// when a page is full, the sheet filled before each new heading, and the
// end of the listing when the user stops it. The listing itself (its
// heading, where a line goes, the question between pages) comes through
// the hooks, so one pager serves prints that page differently.

#include <functional>
#include <string>
#include <vector>

namespace morvan {

// When a page is full.
enum class PageEnd {
  kAbovePageLength,  // once the count is above the page length (page length + 1 lines)
  kAtPageLength,     // once the count reaches the page length
};

struct PageLayout {
  int page_length = 22;
  // The line count before the first heading.
  int first_count = 0;
  PageEnd end = PageEnd::kAtPageLength;
  // Lines are cut into pieces of this many characters.
  int width = 80;
  // On a printer the sheet length: before every heading but the first, the
  // sheet is filled with blank lines up to it. 0 (a screen): no filling.
  int sheet_length = 0;
};

struct PagerHooks {
  // One line of the listing; row is its line on the page (from 1).
  std::function<void(const std::string& line, int row)> write;
  // Before a heading is written (the screen is cleared); may be empty.
  std::function<void()> begin_page;
  // Writes the heading lines with ListingPager::Line.
  std::function<void()> heading;
  // Asked when a full page ends; false ends the listing. Empty: always true.
  std::function<bool()> turn_page;
  // Written under the heading of every page that follows a full one; may be empty.
  std::function<void()> repeat;
};

// text cut into pieces of length characters (one empty piece for an empty text).
std::vector<std::string> ListingPieces(const std::string& text, int length);

class ListingPager {
 public:
  ListingPager(PageLayout layout, PagerHooks hooks);

  const PageLayout& layout() const { return layout_; }
  int line_count() const { return count_; }
  int page() const { return page_; }
  bool aborted() const { return aborted_; }
  void Abort() { aborted_ = true; }

  // A new page: the sheet filled (after the first page), begin_page, the
  // count set to 0, the page number counted, the heading.
  void Heading();
  // The end of a full page: unless the listing has ended or the page holds
  // no body line yet, turn_page is asked, then Heading and repeat follow.
  // True when a new page began.
  bool EndPage();
  // Ends the page when lines more lines would not fit on it; false once the
  // listing has ended.
  bool MakeRoom(int lines);
  // A heading or closing line, in pieces of the width, without a page check.
  void Line(const std::string& text);
  // A body line, in pieces of the width, each on a page with room for it;
  // nothing is written once the listing has ended.
  void BodyLine(const std::string& text);
  // A body line on a page with room for one line, then written whole in
  // pieces of the width.
  void BodyPiece(const std::string& text);

 private:
  int Capacity() const;

  PageLayout layout_;
  PagerHooks hooks_;
  int count_;
  int page_ = 0;
  bool aborted_ = false;
  bool page_has_body_ = false;
};

}  // namespace morvan
