// The save and open dialog components of the job form (sdlg_Bid, odlg_Bid, dlg_Image, ...).
//
// A job sets FileName (the proposed name), Filter ("description|pattern|..."), DefaultExt and
// Title, then calls Execute, which shows the dialog through the UI port. On success FileName
// holds the chosen path (with DefaultExt added when the name has no extension) and Files every
// chosen path (several only for a multi-select dialog). Neither dialog asks about overwriting:
// the jobs ask that question themselves.
#pragma once

#include <string>
#include <vector>

class TUiPort;

enum class TFileDialogKind { Save, Open };

class TFileDialog {
public:
    TFileDialog(TUiPort& ui, std::string name, TFileDialogKind kind, bool multiSelect = false)
        : FUi(&ui), FName(std::move(name)), FKind(kind), FMultiSelect(multiSelect) {}

    std::string Filter;
    std::string DefaultExt;
    std::string FileName;
    std::string Title;
    std::string InitialDir;
    std::vector<std::string> Files;

    bool Execute();

    const std::string& Name() const { return FName; }
    TFileDialogKind Kind() const { return FKind; }
    bool MultiSelect() const { return FMultiSelect; }

    // The chosen path with DefaultExt added when its file name has no extension.
    std::string WithDefaultExt(const std::string& path) const;

private:
    TUiPort* FUi;
    std::string FName;
    TFileDialogKind FKind;
    bool FMultiSelect;
};

// One entry of a dialog filter: a description and its file patterns.
struct TFilterEntry {
    std::string Description;
    std::vector<std::string> Patterns;
};

// Splits a filter "description|pattern;pattern|..." into entries. A description without a
// pattern part (an odd number of parts) and a pattern part that holds no patterns (blanks or
// parentheses, as in "모든 Excel 파일(*.xls)") are read as the pattern "*.xls".
std::vector<TFilterEntry> ParseDialogFilter(const std::string& filter);

class TSaveDialog : public TFileDialog {
public:
    TSaveDialog(TUiPort& ui, std::string name) : TFileDialog(ui, std::move(name), TFileDialogKind::Save) {}
};

class TOpenDialog : public TFileDialog {
public:
    TOpenDialog(TUiPort& ui, std::string name, bool multiSelect = false)
        : TFileDialog(ui, std::move(name), TFileDialogKind::Open, multiSelect) {}
};
