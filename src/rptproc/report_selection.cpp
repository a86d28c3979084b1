/*
 * Runs an endless loop that takes a report name, looks up its layout and definition files, shows
 * the header and asks whether to edit, print or name another. One ReportSession carries the name,
 * header, fields and lock from step to step. A refused step goes back to the name prompt with the
 * name kept, while leaving the field list, or finding it empty, starts over with a cleared
 * session. The order matters: the header supplies the system name that OpenFiles needs, and an
 * edit takes its lock before any keyed file is opened or created.
 */
#include "rptproc/report_selection.h"

#include <algorithm>

#include "keyed/engine_codes.h"
#include "keyed/trum_call.h"
#include "rptproc/field_list_screen.h"
#include "rptproc/field_statements.h"
#include "rptproc/report_print.h"
#include "rptproc/report_session.h"
#include "shell/config_reader.h"
#include "shell/exits.h"
#include "shell/start_up.h"
#include "shell/trum_fault.h"
#include "statements/screen_fields.h"
#include "toolkit/colours.h"
#include "toolkit/context.h"
#include "toolkit/dos_name.h"
#include "toolkit/field_entry.h"
#include "toolkit/file_search.h"
#include "toolkit/pick_list.h"
#include "toolkit/show_message.h"

namespace morvan::rptproc {

namespace {

constexpr int kFieldColumn = 36;
constexpr int kNameRow = 9, kDescriptionRow = 11, kSystemRow = 13, kSystemDescriptionRow = 15;

// The search gets a local copy, so the caller's name stays as it was whatever FindFirstFile does
// with its argument.
bool FileFound(Context& ctx, const std::string& name) {
  std::string pattern = name;
  return FindFirstFile(ctx, pattern);
}

// Opens or creates a keyed file on channel; the request stays in ctx.trum.
TrumStatus OpenIndex(Context& ctx, TrumOperation operation, int channel, const std::string& file) {
  keyed::TrumRequest& r = ctx.trum;
  r.file_name = file;
  r.duplicate_flag = 'U';
  r.key_length = kKeyLength;
  return keyed::TrumCall(ctx.trum, ctx.engine, operation, channel);
}

class ReportSelection {
 public:
  explicit ReportSelection(Context& ctx) : ctx_(ctx) {}
  [[noreturn]] void Run();

 private:
  void DrawScreen();
  void ShowReport();
  bool EnterName();
  bool FindReport();
  bool OpenFiles();

  Context& ctx_;
  ReportSession session_;
};

void ReportSelection::DrawScreen() {
  ScreenHeader(ctx_, "REPORT PROCESSING", 3);
  DrawBox(ctx_, 8, 18, 16, 63);
  PrintAtPos(ctx_, kNameRow, 20, "Report Name  :");
  PrintAtPos(ctx_, kDescriptionRow, 20, "Description  :");
  PrintAtPos(ctx_, kSystemRow, 20, "System Name  :");
  PrintAtPos(ctx_, kSystemDescriptionRow, 20, "Description  :");
}

void ReportSelection::ShowReport() {
  const ReportHeader& h = session_.header;
  // Only 8 characters are shown, so LONGREPORT appears as LONGREPO while report_name keeps all
  // ten.
  ShowField(ctx_, kNameRow, kFieldColumn, FieldType::kName, 8, session_.report_name);
  ShowField(ctx_, kDescriptionRow, kFieldColumn, FieldType::kText, 25, h.description);
  ShowField(ctx_, kSystemRow, kFieldColumn, FieldType::kName, 8, h.system_name);
  ShowField(ctx_, kSystemDescriptionRow, kFieldColumn, FieldType::kText, 25, h.system_description);
}

// Steps 2 and 3: the report name, typed or picked. False on Escape.
bool ReportSelection::EnterName() {
  NameEntry entry{kNameRow, kFieldColumn, "Enter the name of a previously defined report", 0, [&] {
                    std::string chosen;
                    // The list is made from the layouts (*.RL), so a report without a definition
                    // file can be picked; FindReport turns it down afterwards.
                    PickReport(ctx_, 8, 35, 23, 73, ctx_.config.data_prefix, "*.RL", chosen,
                               kDefinitionChannel);
                    return chosen;
                  }};
  // A name of 9 or 10 characters taken from the list is kept whole.
  entry.max_length = std::max(8, static_cast<int>(session_.report_name.size()));
  // The current name goes in as it stands, so a refused report's name is offered again. An empty
  // name gives the length 8, LONGREPORT gives 10.
  return EnterDesignName(ctx_, entry, session_.report_name);
}

// Steps 4 and 5: the layout and the definition file, and the header.
bool ReportSelection::FindReport() {
  const std::string& name = session_.report_name;
  // The form of the name is tested first, so a malformed one is never turned into a file name; it
  // gets the same message as a missing layout.
  if (!IsReportName(name) || !FileFound(ctx_, LayoutFileName(ctx_, name))) {
    ShowMessageLines(ctx_, DataDirectoryProblem(ctx_), "Report layout does not exist");
    return false;
  }
  // A definition file that is there but whose header cannot be read gets the same message as a
  // missing one.
  if (!FileFound(ctx_, DefinitionFileName(ctx_, name)) ||
      !ReadReportHeader(ctx_, name, session_.header)) {
    ShowLine25(ctx_, "Report layout found but not the field definition file");
    return false;
  }
  return true;
}

// Steps 7 and 8: the system file and the report processing file.
bool ReportSelection::OpenFiles() {
  const std::string& system = session_.header.system_name;
  // A report may have no system; the system channel is then not opened.
  if (!system.empty()) {
    // A system name that cannot be a system file's name cannot be opened.
    if (!IsScreenOrSystemName(system)) {
      // No engine call has been made for this name, so the request is filled in by hand as a
      // failed open for ReportTrumFault to report.
      ctx_.trum.operation = keyed::OperationCode(TrumOperation::kOpen);
      ctx_.trum.status = TrumStatus::kFailed;
      ctx_.trum.engine_error = keyed::kOpenFailed;
      ReportTrumFault(ctx_);
    }
    if (OpenIndex(ctx_, TrumOperation::kOpen, kSystemChannel, ctx_.DataFile(system + ".SY")) !=
        TrumStatus::kDone)
      ReportTrumFault(ctx_);
  }
  const std::string process = ProcessFileName(ctx_, session_.report_name);
  if (FileFound(ctx_, process)) {
    if (OpenIndex(ctx_, TrumOperation::kOpen, kProcessChannel, process) != TrumStatus::kDone)
      ReportTrumFault(ctx_);
    return true;
  }
  // Creating the file opens it on the channel.
  if (OpenIndex(ctx_, TrumOperation::kCreate, kProcessChannel, process) != TrumStatus::kDone) {
    ShowTimedLine25(ctx_, "Unable to open process file");
    // The system file may be open by now, and the user is about to name another report, so its
    // channel is freed first.
    keyed::TrumCall(ctx_.trum, ctx_.engine, TrumOperation::kClose, kSystemChannel);
    return false;
  }
  return true;
}

void ReportSelection::Run() {
  bool fresh = true;  // step 1: the screen drawn and the name cleared
  for (;;) {
    if (fresh) {
      DrawScreen();
      session_ = ReportSession{};
      fresh = false;
    }
    if (!EnterName()) ExitToMenu(ctx_);
    if (!FindReport()) continue;
    ShowReport();
    const FieldResult choice =
        AskChoice(ctx_, {"Proceed with this report, yes, no or print", "YYNP", true});
    // Escape and N go back to the name, P prints, and any other accepted answer goes on to the
    // fields.
    if (choice.Escaped() || choice.answer == "N") continue;
    const bool print = choice.answer == "P";
    // Tested for edits and prints alike, and ahead of OpenFiles, so a damaged definition leaves no
    // new processing file behind.
    if (DefinitionCutShort(ctx_, session_.report_name)) {
      ctx_.message.timed = 1;
      ShowMessageLines(ctx_, "Report definition file " + session_.report_name + ".RD is damaged",
                       "The file is cut short - repair it with the report definition program");
      continue;
    }
    // The test of print comes first, so a print never asks for the lock and can run while another
    // station edits the report. For PAY the lock file is PAY.RLK in the data directory.
    if (!print && !ctx_.files.TryLock(ctx_.DataFile(session_.report_name + ".RLK"),
                                      platform::LockKind::kExclusive, session_.lock)) {
      ShowTimedLine25(ctx_, "Report " + session_.report_name + " is in use at another station");
      continue;
    }
    if (!OpenFiles()) continue;
    if (print) {
      session_.lock.Release();  // a print only reads
      PrintReportStatements(ctx_, session_);
      // The print used the screen, so it is drawn again here; fresh stays false, which keeps the
      // name for the next prompt.
      DrawScreen();
      ShowReport();
      continue;
    }
    session_.fields = LoadFieldList(ctx_, session_.report_name);
    if (session_.fields.empty()) {
      ShowTimedLine25(ctx_, "No fields defined");
      // OpenFiles has already succeeded at this point, so both channels must be closed before
      // another report is named.
      CloseReportFiles(ctx_);
      fresh = true;
      continue;
    }
    RunFieldList(ctx_, session_);
    fresh = true;
  }
}

}  // namespace

void SelectReport(Context& ctx) {
  ReportSelection selection(ctx);
  selection.Run();
}

}  // namespace morvan::rptproc
