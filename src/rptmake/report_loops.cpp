// Report loops: the record loop opened by a run of loop lines in the layout
// and closed after the last of them.
#include "rptmake/number_text.h"
#include "rptmake/report_code.h"

namespace morvan::rptmake {

// Emits the generated-program text of one report loop at a time. StartLoop reads the loop's
// definition, records its file, order and block choices in s_.loop, then writes the first read and
// opens the DO WHILE. EndLoop takes everything from that same s_.loop, so it must run before the
// next StartLoop overwrites it. SeekCall, LoopSeek and RecordCall only compose the read calls, in
// a Clipper or non-Clipper form; the two loop methods write them out.
std::string_view ReportCode::SeekCall(CodeText& buffer, std::string_view file, long order,
                                      std::string_view operation) const {
  const std::string& ppp = c_.program_proc_prefix;
  if (s_.clipper)
    return Compose(buffer, "DO ", ppp, file, "_s WITH", SignedOf{order}, ", ", operation);
  return Compose(buffer, "DO ", ppp, "seekrec WITH '", file, "', ", SignedOf{order}, ", ",
                 operation);
}

// The first read ('RG') or the next read ('RN') of the open loop's file.
std::string_view ReportCode::LoopSeek(CodeText& buffer, std::string_view operation) const {
  const ReportLoopState& l = s_.loop;
  const std::string& ppp = c_.program_proc_prefix;
  // With no order given and the first declared file, order_num goes out as a variable name, so the
  // order is settled when the generated program runs.
  if (l.order == 0 && l.file_index == 1) {
    if (s_.clipper) return Compose(buffer, "DO ", ppp, l.file, "_s WITH order_num, ", operation);
    return Compose(buffer, "DO ", ppp, "seekrec WITH '", l.file, "', order_num, ", operation);
  }
  long order = l.order;
  // The index counts from 1, so file 3 takes its order from element 2. An undeclared file has
  // index 0 and keeps order 0.
  if (order == 0 && l.file_index > 0)
    order = c_.declared_files[static_cast<size_t>(l.file_index - 1)].order;
  return SeekCall(buffer, l.file, order, operation);
}

// The call that gets the record of the number just put back.
std::string_view ReportCode::RecordCall(CodeText& buffer, std::string_view with) const {
  // The caller's text must bring its own leading comma: ",'RR'" ends the call as "0,'RR'".
  const ReportLoopState& l = s_.loop;
  if (s_.clipper) return Compose(buffer, "DO ", c_.program_proc_prefix, l.file, "_s WITH 0", with);
  return Compose(buffer, "DO ", c_.program_proc_prefix, "seekrec WITH '", l.file, "', 0", with);
}

void ReportCode::StartLoop() {
  ReportLoopState& l = s_.loop;
  const int n = ++l.started;
  // Loops numbered beyond kLoopFlags are still generated, but leave no flag.
  if (n <= kLoopFlags) c_.loop_used[static_cast<size_t>(n - 1)] = 1;
  l.number = n;
  const auto key = source_.ReadLoop(n);
  if (!key) report_("REPORT LOOP NO." + Signed(n) + " - DETAILS NOT FOUND");
  // Without a key the loop has no file and no order.
  l.file = key ? key->file : std::string();
  l.order = key ? key->order : 0;

  out_.Comment(Compose(comment_, "Report Loop Number", SignedOf{n}));
  l.file_index = c_.FindDeclaredFile(l.file);
  if (l.file_index == 0)
    report_("FILE " + l.file + " SPECIFIED FOR REPORT LOOP" + Signed(n) +
            " HAS NOT BEEN INCLUDED IN THE PROGRAM");
  // Saved before any generated statement can move the file, because EndLoop restores the position
  // from this variable.
  out_.Write(Compose(line_, "loop_rec", DigitsOf{n}, " = r_", l.file), "Store record number");

  const std::string& rpp = c_.report_proc_prefix;

  l.before_statements = source_.LoopHasStatements(n, 1);
  if (l.before_statements) {
    // Cleared before the call so that the IF after it sees a stop requested by the called
    // statements.
    out_.Write("stop_loop = .f.");
    out_.Write(Compose(line_, "DO ", rpp, "brls_", DigitsOf{n}),
               Compose(comment_, "Statements before report loop", SignedOf{n}, " starts"));
    WriteReturnIf("ret_master");
    out_.Write("IF (.NOT. stop_loop) .AND. (.NOT. stop_prt) .AND. (.NOT. abort_print)");
    out_.In();
  }

  out_.Write(LoopSeek(line_, "'RG'"), Compose(comment_, "Search database ", l.file));
  out_.Write("IF seek_stat = 1");
  out_.In();
  out_.Write(RecordCall(line_, ",'RR'"), "Nearest returned, Get record");
  out_.Out();
  out_.Write("ENDIF");
  out_.Write("IF seek_stat <> 4");
  out_.In();
  // Needed even without statements before the loop: an earlier loop that ran out of records leaves
  // stop_loop true.
  out_.Write("stop_loop = .f.");
  out_.Write("DO WHILE (.NOT. stop_loop) .AND. (.NOT. stop_prt) .AND. (.NOT. abort_print)",
             Compose(comment_, "Loop on file ", l.file));
  out_.In();

  const std::string mode =
      l.file_index > 0 ? c_.declared_files[static_cast<size_t>(l.file_index - 1)].mode : "";
  // A file that is not declared has an empty mode and is treated like modes R and I.
  l.locking = c_.record_locking == "Y" && (mode == "R" || mode == "I" || mode.empty());
  l.record_statements = source_.LoopHasStatements(n, 2);
  // Written inside the DO WHILE, so the flag is set afresh for each record. With neither locking
  // nor record statements nothing tests it, and it is left out.
  if (l.locking)
    out_.Write(Compose(line_, "ignore_rec = ", c_.inline_if_name, " (seek_stat = 5, .t., .f.)"),
               "Ignore record if locked");
  else if (l.record_statements)
    out_.Write("ignore_rec = .f.");
  // At most one IF is opened here, even when locking and record statements both apply; EndLoop
  // closes just one.
  if (l.record_statements) {
    out_.Write(Compose(line_, "DO ", rpp, "brlp_", DigitsOf{n}),
               Compose(comment_, "Statements before report loop", SignedOf{n}, " record printed"));
    WriteReturnIf("ret_master");
    out_.Write(
        "IF (.NOT. ignore_rec) .AND. (.NOT. stop_loop) .AND. (.NOT. stop_prt) .AND. "
        "(.NOT. abort_print)");
    out_.In();
  } else if (l.locking) {
    out_.Write("IF .NOT. ignore_rec");
    out_.In();
  }
}

// The statement tests of the loop's start are remembered, so the blocks the
// start opened are exactly the ones closed here.
void ReportCode::EndLoop() {
  const ReportLoopState& l = s_.loop;
  const int n = l.number;
  if (l.record_statements || l.locking) {
    out_.Out();
    out_.Write("ENDIF");
  }
  // This read stands after the ENDIF of the record test, so an ignored record is also stepped past
  // instead of being met again forever.
  out_.Write(LoopSeek(line_, "'RN'"), Compose(comment_, "Get next record from database ", l.file));
  out_.Write("IF seek_stat = 4");
  out_.In();
  out_.Write("stop_loop = .t.");
  out_.Out();
  out_.Write("ENDIF");
  out_.Out();
  out_.Write("ENDDO");
  out_.Out();
  out_.Write("ENDIF");
  if (l.before_statements) {
    out_.Out();
    out_.Write("ENDIF");
  }
  // Stands outside all the loop's blocks, so the position is restored even when the loop body
  // never ran. The number must be back in place before the record call, which reads by it.
  out_.Write(Compose(line_, "IF loop_rec", DigitsOf{n}, " > 0"));
  out_.In();
  out_.Write(Compose(line_, "r_", l.file, " = loop_rec", DigitsOf{n}));
  out_.Write(RecordCall(line_, ", 'RR'"));
  out_.Out();
  out_.Write("ENDIF");
  out_.Write("");
}

}  // namespace morvan::rptmake
