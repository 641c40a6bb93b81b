// The batch front end: scripted answers in, a transcript out (see Transcript.h, AnswerQueue.h).
//
// Environment: MORVANE_ANSWERS (answers file), MORVANE_TRANSCRIPT (transcript file, default
// standard error), MORVANE_REPORT_DIR (where batch reports go, default the start folder).
// Paths in answers resolve against the folder the program was started from. The answer queue,
// the transcript and the report numbering are open to other batch services (the report preview).
#pragma once

#include "platform/AnswerQueue.h"
#include "platform/Transcript.h"
#include "platform/UiPort.h"

#include <string>

struct TBatchSettings {
    std::string AnswersPath;
    std::string TranscriptPath;
    std::string ReportDir;
    std::string StartDir;

    static TBatchSettings FromEnvironment();
};

class TBatchUi : public TUiPort {
public:
    explicit TBatchUi(const TBatchSettings& settings);

    void ShowMessageBox(TMessageKind kind, const std::string& caption, const std::string& text) override;
    bool AskQuestion(const std::string& caption, const std::string& text) override;
    bool ExecuteFileDialog(TFileDialog& dialog) override;
    std::unique_ptr<TProgressView> OpenProgress() override;
    void NoteExit(int status) override;
    bool IsBatch() const override { return true; }

    TAnswerQueue& Answers() { return FAnswers; }
    TTranscript& Transcript() { return FTranscript; }

    // Takes the next answer and writes its `answer` line ("none" when there is none left).
    std::optional<std::string> TakeAnswer();

    // A path from an answer, resolved against the start folder.
    std::string ResolvePath(const std::string& path) const;

    const std::string& ReportDir() const { return FReportDir; }
    // 1, 2, 3, ... for the NNN of the report files of this run.
    int NextReportNumber() { return ++FReportCount; }

    static const char* KindName(TMessageKind kind);

private:
    TAnswerQueue FAnswers;
    TTranscript FTranscript;
    std::string FStartDir;
    std::string FReportDir;
    int FReportCount = 0;
};
