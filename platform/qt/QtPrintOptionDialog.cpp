/*
 * Shows a print-option form as a modal Qt dialog, with the form holding all of its state. The
 * inner widget builds fixed-position controls, and each one calls Act, which runs the form's
 * handler for that change through RunGuarded and closes the dialog once the form holds a modal
 * result. Refresh copies the form's captions, items, values and enabled flags back into the
 * widgets. Execute attaches this window to the form only while it runs, and a run that ends
 * without a result becomes Cancel.
 */
#include "platform/qt/QtPrintOptionDialog.h"

#include "platform/qt/QtFormParts.h"
#include "platform/qt/QtPreviewWindow.h"
#include "platform/report/RpPrintOptionForm.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

class TQtPrintOptionDialog::TWidget : public QDialog {
public:
    TWidget(TRpPrintOptionForm& form, QWidget* parent, std::function<void(const std::string&)> reportError)
        : QDialog(parent), FForm(form), FReportError(std::move(reportError)) {
        setObjectName("frm_PrintOption");
        setFont(QtFontOf(form.Font));
        setFixedSize(420, 300);

        // Label captions are read only here; Refresh never updates them.
        auto* label1 = Label(this, form.Label1, 16, 18, 60);
        FPrinters = new QComboBox(this);
        FPrinters->setObjectName("cbPrinters");
        FPrinters->setGeometry(80, 14, 320, 24);
        label1->setBuddy(FPrinters);
        // activated fires only on a user's choice, not on the clear and setCurrentIndex in
        // Refresh, so this connection needs no FRefreshing check.
        connect(FPrinters, &QComboBox::activated, this,
                [this](int index) { Act([this, index] { FForm.Select(FForm.cbPrinters, index); }); });

        FRangeBox = new QGroupBox(this);
        FRangeBox->setObjectName("GroupBox1");
        FRangeBox->setGeometry(12, 50, 396, 90);
        FAllPages = Radio(FRangeBox, "AllPagesRb", 12, 22, FForm.AllPagesRb);
        FRange = Radio(FRangeBox, "RangeRb", 12, 54, FForm.RangeRb);
        auto* label2 = Label(FRangeBox, form.Label2, 110, 58, 40);
        FFrom = Edit(FRangeBox, "FromEdt", 150, 54, FForm.FromEdt);
        label2->setBuddy(FFrom);
        auto* label3 = Label(FRangeBox, form.Label3, 230, 58, 30);
        FTo = Edit(FRangeBox, "ToEdt", 262, 54, FForm.ToEdt);
        label3->setBuddy(FTo);

        FCopiesBox = new QGroupBox(this);
        FCopiesBox->setObjectName("GroupBox2");
        FCopiesBox->setGeometry(12, 148, 396, 56);
        auto* label4 = Label(FCopiesBox, form.Label4, 12, 26, 160);
        FCopies = new QSpinBox(FCopiesBox);
        FCopies->setObjectName("CopiesSe");
        FCopies->setGeometry(180, 22, 70, 24);
        label4->setBuddy(FCopies);
        // valueChanged also fires on the setRange and setValue calls in Refresh; FRefreshing keeps
        // those from going back to the form as if the user had changed them.
        connect(FCopies, &QSpinBox::valueChanged, this, [this](int value) {
            if (!FRefreshing) Act([this, value] { FForm.SetValue(FForm.CopiesSe, value); });
        });

        FReset = Button("BitBtn3", 12, FForm.BitBtn3);
        FOk = Button("BitBtn1", 222, FForm.BitBtn1);
        FCancel = Button("BitBtn2", 316, FForm.BitBtn2);

        auto* bevel = new QFrame(this);
        bevel->setObjectName("Bevel1");
        bevel->setFrameShape(QFrame::HLine);
        bevel->setFrameShadow(QFrame::Sunken);
        bevel->setGeometry(8, 256, 404, 4);
        FStatus = new QLabel(this);
        FStatus->setObjectName("StatusLbl");
        FStatus->setGeometry(12, 266, 396, 22);
    }

    void Refresh() {
        FRefreshing = true;
        setWindowTitle(QtText(FForm.Caption));
        FPrinters->clear();
        for (const std::string& name : FForm.cbPrinters.Items)
            FPrinters->addItem(QtText(name));
        // An ItemIndex of -1 leaves the list with no current item.
        FPrinters->setCurrentIndex(FForm.cbPrinters.ItemIndex);
        FRangeBox->setTitle(QtText(FForm.GroupBox1.Caption));
        FAllPages->setText(QtText(FForm.AllPagesRb.Caption));
        FAllPages->setChecked(FForm.AllPagesRb.Checked);
        FRange->setText(QtText(FForm.RangeRb.Caption));
        FRange->setChecked(FForm.RangeRb.Checked);
        for (auto [edit, part] : {std::pair{FFrom, &FForm.FromEdt}, std::pair{FTo, &FForm.ToEdt}}) {
            // Rewriting identical text would move the cursor to the end when a refresh follows the
            // user's own keystroke.
            if (edit->text() != QtText(part->Text)) edit->setText(QtText(part->Text));
            edit->setEnabled(part->Enabled);
        }
        FCopiesBox->setTitle(QtText(FForm.GroupBox2.Caption));
        // The range is set before the value so that the value is not clamped to the old range.
        // With an old range of 1 to 1 and a new value of 5, the reverse order would leave 1.
        FCopies->setRange(FForm.CopiesSe.MinValue, FForm.CopiesSe.MaxValue);
        FCopies->setValue(FForm.CopiesSe.Value);
        for (auto [button, part] : {std::pair{FReset, &FForm.BitBtn3}, std::pair{FOk, &FForm.BitBtn1},
                                    std::pair{FCancel, &FForm.BitBtn2}}) {
            button->setText(QtText(part->Caption));
            button->setEnabled(part->Enabled);
            button->setDefault(part->Default);
        }
        FStatus->setText(QtText(FForm.StatusLbl.Caption));
        FRefreshing = false;
    }

    // Runs a change of the user's on the form; the dialog ends once the form has a result.
    void Act(const std::function<void()>& change) {
        RunGuarded(FReportError, change);
        // The code passed to done is not read: Execute returns the form's ModalResult, not exec's
        // result.
        if (FForm.ModalResult != TRpModalResult::None && isVisible()) done(0);
    }

    void reject() override {
        // Esc and the close box end the dialog as its cancel button does.
        bool closed = true;
        // closed starts true, so if WindowClosed raises an error, the error is reported and the
        // dialog still closes.
        RunGuarded(FReportError, [&] { closed = FForm.WindowClosed(); });
        if (closed) QDialog::reject();
    }

private:
    QLabel* Label(QWidget* parent, const TRpLabelPart& part, int x, int y, int width) {
        auto* label = new QLabel(QtText(part.Caption), parent);
        label->setGeometry(x, y, width, 18);
        return label;
    }
    QRadioButton* Radio(QWidget* parent, const char* name, int x, int y, TRpRadioPart& part) {
        auto* radio = new QRadioButton(parent);
        radio->setObjectName(name);
        radio->setGeometry(x, y, 200, 22);
        // Both radio buttons give the form the same group.
        connect(radio, &QRadioButton::clicked, this,
                [this, &part] { Act([this, &part] { FForm.Check(part, FForm.RangeGroup()); }); });
        return radio;
    }
    QLineEdit* Edit(QWidget* parent, const char* name, int x, int y, TRpEditPart& part) {
        auto* edit = new QLineEdit(parent);
        edit->setObjectName(name);
        edit->setGeometry(x, y, 60, 24);
        // textEdited fires only when the user types, not on setText in Refresh, so refreshing
        // never sends text back to the form.
        connect(edit, &QLineEdit::textEdited, this, [this, &part](const QString& text) {
            Act([this, &part, text] { FForm.Type(part, StdText(text)); });
        });
        return edit;
    }
    QPushButton* Button(const char* name, int x, TRpButtonPart& part) {
        auto* button = new QPushButton(this);
        button->setObjectName(name);
        button->setGeometry(x, 218, 88, 30);
        // With auto-default, the focused button would take Enter; this way, only a button whose
        // part has Default set in Refresh is the default.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this,
                [this, &part] { Act([this, &part] { FForm.Click(part); }); });
        return button;
    }

    TRpPrintOptionForm& FForm;
    std::function<void(const std::string&)> FReportError;
    bool FRefreshing = false;
    QComboBox* FPrinters = nullptr;
    QGroupBox *FRangeBox = nullptr, *FCopiesBox = nullptr;
    QRadioButton *FAllPages = nullptr, *FRange = nullptr;
    QLineEdit *FFrom = nullptr, *FTo = nullptr;
    QSpinBox* FCopies = nullptr;
    QPushButton *FReset = nullptr, *FOk = nullptr, *FCancel = nullptr;
    QLabel* FStatus = nullptr;
};

TQtPrintOptionDialog::TQtPrintOptionDialog(TRpPrintOptionForm& form, QWidget* parent,
                                           std::function<void(const std::string&)> reportError)
    : FForm(form), FWidget(std::make_unique<TWidget>(form, parent, std::move(reportError))) {}

TQtPrintOptionDialog::~TQtPrintOptionDialog() {
    // Detaches again in case Execute left early, for example when Show raised an error, so that
    // the form never keeps a pointer to this window.
    FForm.AttachWindow(nullptr);
}

TRpModalResult TQtPrintOptionDialog::Execute() {
    FForm.AttachWindow(this);
    FForm.Show();
    // Show may already give the form a result; then the dialog is not run at all.
    if (FForm.ModalResult == TRpModalResult::None) FWidget->exec();
    FForm.AttachWindow(nullptr);
    // Closing without a result, as with Esc when WindowClosed agrees but sets none, counts as
    // Cancel.
    if (FForm.ModalResult == TRpModalResult::None) FForm.ModalResult = TRpModalResult::Cancel;
    return FForm.ModalResult;
}

void TQtPrintOptionDialog::Refresh() {
    FWidget->Refresh();
}

void TQtPrintOptionDialog::Close() {
    // Closing goes through reject, so the form's WindowClosed is asked and may keep the dialog
    // open.
    FWidget->reject();
}

void TQtPrintOptionDialog::ProcessMessages() {
    QCoreApplication::processEvents();
}

QDialog* TQtPrintOptionDialog::Widget() const {
    return FWidget.get();
}
