// The form's one command dispatcher: every button click, menu item, shortcut key, posted
// command and double-click ends in Run, which asks the gate (FormState.h), and nothing else,
// before the command's handler runs.
#include <string>

#include "app/FormMessages.h"
#include "app/FormSitelark.h"

const TFormSitelark::TCommandSpec TFormSitelark::kCommands[] = {
    {TFormCommand::ScanAll, &TFormSitelark::ScanAll_Cmd},
    {TFormCommand::Abort, &TFormSitelark::Abort_Cmd},
    {TFormCommand::Refresh, &TFormSitelark::Refresh_Cmd},
    {TFormCommand::Delete, &TFormSitelark::Del_Cmd},
    {TFormCommand::About, &TFormSitelark::About_Cmd},
    {TFormCommand::CheckRow, &TFormSitelark::CheckRow_Cmd},
    {TFormCommand::CheckFailed, &TFormSitelark::CheckFailed_Cmd},
    {TFormCommand::DeleteUnreachable, &TFormSitelark::DelUnreachable_Cmd},
    {TFormCommand::Copy, &TFormSitelark::Copy_Cmd},
    {TFormCommand::CopyAll, &TFormSitelark::CopyAll_Cmd},
    {TFormCommand::ToggleGreeting, &TFormSitelark::ToggleGreeting_Cmd},
    {TFormCommand::UndoDelete, &TFormSitelark::UndoDelete_Cmd},
    {TFormCommand::UserGuide, &TFormSitelark::UserGuide_Cmd},
    {TFormCommand::CorrectPath, &TFormSitelark::IniFile_Panel_DblClick},
    {TFormCommand::ListMenu, &TFormSitelark::ListMenu_Cmd},
    {TFormCommand::Close, &TFormSitelark::Close_Cmd},
};

const TFormSitelark::TShortcutSpec TFormSitelark::kShortcuts[] = {
    {VK_DELETE, false, false, TFormCommand::Delete},  // Del
    {VK_F5, false, false, TFormCommand::Refresh},     // F5
    {'C', true, false, TFormCommand::Copy},           // Ctrl+C
    {'C', true, true, TFormCommand::CopyAll},         // Ctrl+Shift+C
    {'Z', true, false, TFormCommand::UndoDelete},     // Ctrl+Z
    {VK_F1, false, false, TFormCommand::UserGuide},   // F1
};

TFormFacts TFormSitelark::RowFacts() const {
    const TResultRows& rows = Res_ListBox.Rows();
    return TFormFacts{rows.Count(), Res_ListBox.Selected() >= 0, !rows.FailedRows().empty(),
                      undo_.CanUndo()};
}

TFormFacts TFormSitelark::Facts() const {
    TFormFacts facts = RowFacts();
    // A message box disables the window for as long as it is open (TModalScope); nothing
    // else disables it.
    facts.boxOpen = !IsWindowEnabled(hwnd_);
    facts.menuOpen = menuOpen_;
    facts.pathBoxOpen = pathBoxOpen_;
    return facts;
}

bool TFormSitelark::Available(TFormCommand command) const {
    return CommandAvailable(state_, command, Facts());
}

void TFormSitelark::Run(TFormCommand command) {
    for (const TCommandSpec& c : kCommands) {
        if (c.command != command) continue;
        if (Available(command)) (this->*c.run)();
        return;
    }
}

std::string TFormSitelark::ShortcutText(TFormCommand command) {
    for (const TShortcutSpec& s : kShortcuts) {
        if (s.command != command) continue;
        std::string text = s.ctrl ? "Ctrl+" : "";
        if (s.shift) text += "Shift+";
        if (s.key == VK_DELETE) {
            text += "Del";
        } else if (s.key >= VK_F1 && s.key <= VK_F24) {
            text += "F" + std::to_string(s.key - VK_F1 + 1);
        } else {
            text += static_cast<char>(s.key);  // a letter or digit: its key code is its character
        }
        return text;
    }
    return std::string();
}

bool TFormSitelark::ShortcutKeyPreview(WORD key, TShiftState shift) {
    if (shift.alt) return false;
    for (const TShortcutSpec& s : kShortcuts) {
        if (s.key != key || s.ctrl != shift.ctrl || s.shift != shift.shift) continue;
        // Posted: the key preview must not do real work inside its hook.
        PostMessageA(hwnd_, kMsgRunCommand, static_cast<WPARAM>(s.command), 0);
        return true;
    }
    return false;
}
