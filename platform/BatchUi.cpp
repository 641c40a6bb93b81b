/*
 * Runs messages, questions, file dialogs and progress without a window: each event is written to
 * the transcript, and each dialog or question consumes the next line of the answer queue. Settings
 * come from the environment. The answer and transcript paths and the report folder are joined to
 * the start folder; an empty setting leaves that file unset, and the report folder falls back to
 * the start folder itself.
 */
#include "platform/BatchUi.h"

#include "platform/FileDialog.h"
#include "platform/ProgramFolders.h"

#include <cstdlib>

namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// The batch progress window keeps what it would show and reports it when it closes.
class TBatchProgress : public TProgressView {
public:
    explicit TBatchProgress(TTranscript& transcript) : FTranscript(transcript) {}
    // Closing from the destructor writes the line even for a progress that is dropped unclosed;
    // FClosed keeps it to one line.
    ~TBatchProgress() override { Close(); }
    void SetCaption(const std::string& caption) override { FCaption = caption; }
    void SetMessage(const std::string& message) override { FMessage = message; }
    void SetGauge(int position, int maximum) override {
        FPosition = position;
        FMaximum = maximum;
    }
    void Close() override {
        if (FClosed) return;
        FClosed = true;
        // A progress captioned "Copy" with message "rows" at 3 of 10 writes "rows 3/10" under that
        // caption.
        FTranscript.Write("progress", FCaption,
                          FMessage + " " + std::to_string(FPosition) + "/" + std::to_string(FMaximum));
    }

private:
    TTranscript& FTranscript;
    std::string FCaption, FMessage;
    int FPosition = 0, FMaximum = 0;
    bool FClosed = false;
};

// "a|b|" splits into "a", "b" and an empty piece, and a string with no bar gives itself; the file
// dialog later skips the empty pieces.
std::vector<std::string> SplitBar(const std::string& s) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const auto pos = s.find('|', start);
        parts.push_back(s.substr(start, pos == std::string::npos ? std::string::npos : pos - start));
        if (pos == std::string::npos) return parts;
        start = pos + 1;
    }
}

} // namespace

TBatchSettings TBatchSettings::FromEnvironment() {
    TBatchSettings s;
    s.AnswersPath = Env("MORVANE_ANSWERS");
    s.TranscriptPath = Env("MORVANE_TRANSCRIPT");
    s.StartDir = ::StartDir();
    s.ReportDir = Env("MORVANE_REPORT_DIR");
    return s;
}

TBatchUi::TBatchUi(const TBatchSettings& settings)
    : FAnswers(settings.AnswersPath.empty() ? std::string()
                                            : JoinPath(settings.StartDir, settings.AnswersPath)),
      FTranscript(settings.TranscriptPath.empty() ? std::string()
                                                  : JoinPath(settings.StartDir, settings.TranscriptPath)),
      FStartDir(settings.StartDir),
      FReportDir(settings.ReportDir.empty() ? settings.StartDir
                                            : JoinPath(settings.StartDir, settings.ReportDir)) {}

const char* TBatchUi::KindName(TMessageKind kind) {
    switch (kind) {
    case TMessageKind::Error:
        return "error";
    case TMessageKind::Warning:
        return "warning";
    case TMessageKind::Information:
        return "information";
    case TMessageKind::Question:
        return "question";
    case TMessageKind::Plain:
        return "plain";
    }
    // Reached only for a value outside the enumerators.
    return "plain";
}

void TBatchUi::ShowMessageBox(TMessageKind kind, const std::string& caption, const std::string& text) {
    FTranscript.Write(KindName(kind), caption, text);
}

std::optional<std::string> TBatchUi::TakeAnswer() {
    std::optional<std::string> answer = FAnswers.Take();
    // Every attempt is logged, with "none" when the queue is empty.
    FTranscript.Write("answer", "", answer ? *answer : std::string("none"));
    return answer;
}

bool TBatchUi::AskQuestion(const std::string& caption, const std::string& text) {
    FTranscript.Write("question", caption, text);
    const auto answer = TakeAnswer();
    // Only the exact line "yes" answers Yes; any other line, or no line, answers No.
    return answer && *answer == "yes";
}

std::string TBatchUi::ResolvePath(const std::string& path) const {
    return JoinPath(FStartDir, path);
}

bool TBatchUi::ExecuteFileDialog(TFileDialog& dialog) {
    FTranscript.Write(dialog.Kind() == TFileDialogKind::Save ? "save" : "open", dialog.Name(),
                      dialog.FileName);
    const auto answer = TakeAnswer();
    // An empty queue or the line "cancel" cancels the dialog without touching Files.
    if (!answer || *answer == "cancel") return false;
    std::vector<std::string> paths =
        dialog.MultiSelect() ? SplitBar(*answer) : std::vector<std::string>{*answer};
    dialog.Files.clear();
    for (const std::string& p : paths)
        if (!p.empty()) dialog.Files.push_back(dialog.WithDefaultExt(ResolvePath(p)));
    // If every piece was empty (for example "|"), the dialog cancels; otherwise the first file
    // becomes FileName.
    if (dialog.Files.empty()) return false;
    dialog.FileName = dialog.Files.front();
    return true;
}

std::unique_ptr<TProgressView> TBatchUi::OpenProgress() {
    return std::make_unique<TBatchProgress>(FTranscript);
}

void TBatchUi::NoteExit(int status) {
    FTranscript.Write("exit", "", std::to_string(status));
}
