#pragma once
// Test fixture of the layout, box, colour and print commands: a started-up
// painter machine with a screen TEST of system DEMO whose field file is
// open, and helpers to place fields the way the field dialog does.
// Header-only; used by the *_test.cpp files of this directory only.

#include <gtest/gtest.h>

#include <string>

#include "formpnt/files/colour_scheme.h"
#include "formpnt/painter/placeholder.h"
#include "formpnt/testing/painter_test_fixture.h"

namespace morvan::formpnt::testing {

class LayoutTest : public ::testing::Test {
 protected:
  LayoutTest() : state(m.ctx()) {
    state.screen_name = "TEST";
    state.def.system_name = "DEMO";
    state.def.system_description = "Demonstration system";
    state.def.description = "Test screen";
    state.colours = DefaultColours(m.ctx().config);
    state.field_file.Open(m.ctx().DataFile("TEST.FD"), true);
  }
  ~LayoutTest() override { state.field_file.Close(); }

  // Places a field as the field dialog does: slot (the lowest free one when
  // 0), record, placeholder. Returns the slot.
  int AddField(int row, int column, const std::string& type, int width, int decimals = 0,
               const std::string& name = "", int slot = 0) {
    ScreenDefinition& def = state.def;
    if (slot == 0) slot = def.LowestFreeSlot();
    FieldRecord r;
    r.status = 1;
    r.name = name.empty() ? "F" + std::to_string(def.last_field_number + 1) : name;
    r.description = r.name + " description";
    r.type = type;
    r.width = width;
    r.display_width = width;
    r.decimals_or_rows = decimals;
    r.source_file = "ORDERS";
    r.sequence = slot;
    r.field_number = ++def.last_field_number;
    FieldSlot f;
    f.row = row;
    f.column = column;
    f.display_width = width;
    f.type = type;
    f.decimals_or_rows = decimals;
    f.record = state.field_file.Allocate();
    state.field_file.Write(f.record, r);
    def.slots[static_cast<size_t>(slot)] = f;
    def.field_count = def.CountFields();
    WriteIntoLine(def, row, column, FieldPlaceholder(m.ctx().screen_keys, type, width, decimals));
    return slot;
  }
  FieldRecord Record(int slot) {
    return state.field_file.Read(state.def.slots[static_cast<size_t>(slot)].record);
  }
  const FieldSlot& Slot(int slot) const { return state.def.slots[static_cast<size_t>(slot)]; }
  void Text(int row, int column, const std::string& text) {
    WriteIntoLine(state.def, row, column, text);
  }
  std::string Line(int row) const { return state.def.lines[static_cast<size_t>(row)]; }
  template <typename Fn>
  void Run(Fn fn) {
    m.Run(fn);
  }
  // The text was on the row at some key wait, or is there now.
  bool Showed(int row, const std::string& text) const {
    return m.console.Showed(row, text) || m.Row(row).find(text) != std::string::npos;
  }

  PainterMachine m;
  FormpntState state;
};

}  // namespace morvan::formpnt::testing
