// The window tests' one way into TFormSitelark's private side (it is the form's friend):
// its controls, the scan's hand-over and running flag, and the commands a test asks for
// directly (through the form's gate, as a click does). The names are the form's own, so
// Form().ScanAll_Btn reads as in the form.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/FormSitelark.h"

// The result list as the tests see it: the form's result list, and rows of the tests' own
// put into it the way the form changes them (each change to the rows, then to the list box).
class TListAccess {
public:
    using TShowRows = std::function<int(const std::vector<std::pair<int, TResultRow>>&)>;
    TListAccess(TResultList& list, TShowRows show) : list_(list), show_(std::move(show)) {}

    HWND Handle() const { return list_.Handle(); }
    int Count() const { return list_.Count(); }
    std::string Text(int row) const { return list_.box_.Text(row); }
    int Selected() const { return list_.Selected(); }
    void Select(int row) { list_.Select(row); }
    RECT RowRect(int row) const { return list_.RowRect(row); }
    int RowHeight() const { return list_.RowHeight(); }
    uint32_t BackColor() const { return list_.BackColor(); }
    // The note the list shows while it has no rows.
    std::string EmptyNote() const { return list_.box_.EmptyNote(); }
    void BeginUpdate() { list_.box_.BeginUpdate(); }
    void EndUpdate() { list_.box_.EndUpdate(); }
    // The colour the row's name is drawn in: the one the drawing asks for.
    uint32_t Color(int row) const { return list_.ColorsOf(row, row == Selected()).Name; }
    const TResultRow& Row(int row) const { return list_.Rows().At(row); }

    // Appends a row, leaving the selection where it is.
    void AddRow(const std::string& name, const std::string& detail,
                TRowCheck check = TRowCheck::Unchecked) {
        if (list_.rows_.SetChecked(Count(), TResultRow{name, detail, check, std::string()}))
            list_.box_.AddRow();
    }
    // Gives rows their results, as a scan does, the last one selected; the selected row.
    int UpdateRows(const std::vector<std::pair<int, TResultRow>>& rows) { return show_(rows); }
    // Gives one row its result without moving the selection; false when out of range.
    bool SetRow(int row, const TResultRow& result) {
        if (row < 0 || row >= Count() || !list_.rows_.SetChecked(row, result)) return false;
        list_.box_.RepaintRow(row);
        return true;
    }
    // Empties the list.
    void Clear() {
        list_.rows_.Assign({});
        list_.box_.Reset(0);
    }

private:
    TResultList& list_;
    TShowRows show_;
};

class TFormAccess {
public:
    explicit TFormAccess(TFormSitelark& form)
        : Window(form),
          Main_Panel(form.Main_Panel),
          Res_ListBox(form.Res_ListBox,
                      [&form](const std::vector<std::pair<int, TResultRow>>& rows) {
                          return form.ShowRows(rows);
                      }),
          IniFile_Panel(form.IniFile_Panel),
          ScanAll_Btn(form.ScanAll_Btn),
          Abort_Btn(form.Abort_Btn),
          Refresh_Btn(form.Refresh_Btn),
          Del_Btn(form.Del_Btn),
          Label1(form.Label1),
          ProgressBar1(form.ProgressBar1),
          Info_Label(form.Info_Label),
          About_Btn(form.About_Btn),
          Cnt_Panel(form.Cnt_Panel),
          Res_Tip(form.Res_ListBox.Tip()),
          HandOver(form.scan_.HandOver()),
          State(form.state_) {}

    void UpdateControls() { Window.UpdateControls(); }
    // Puts the form in `state`, as its commands and a scan do.
    void SetState(TFormState state) { Window.SetState(state); }
    bool ScanRunning() const { return ScanOn(State); }
    // Asks for a command as a button, the menu or a key does: through the gate.
    void Run(TFormCommand command) { Window.Run(command); }
    void DelUnreachable_Cmd() { Run(TFormCommand::DeleteUnreachable); }
    // Every later scan's probes call `hold` at the start of each lookup, on their thread.
    void HoldLookups(std::function<void(const std::string&)> hold) {
        Window.holdLookup_ = std::move(hold);
    }

    TFormSitelark& Window;  // the form's public side
    TPanel& Main_Panel;
    TListAccess Res_ListBox;
    TPanel& IniFile_Panel;
    TButton& ScanAll_Btn;
    TButton& Abort_Btn;
    TButton& Refresh_Btn;
    TButton& Del_Btn;
    TLabel& Label1;
    TProgressBar& ProgressBar1;
    TLabel& Info_Label;
    TButton& About_Btn;
    TPanel& Cnt_Panel;
    const TRowTip& Res_Tip;
    const std::shared_ptr<THandOver>& HandOver;
    const TFormState& State;
};
