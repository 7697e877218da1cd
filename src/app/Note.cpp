/*
 * Shows a note file in a modal window, as rich text or as plain text, read whole under a size cap.
 * The constructor builds the editor and an Ok button, then loads the note through the error guard,
 * so a read failure is reported while the window still opens. readNote turns each failed read into
 * a foundation::Error: one message for a file over maxSize, another carrying the reason the read
 * gave.
 */
#include "Note.h"

#include "controls/FormControls.h"
#include "controls/MyPanel.h"
#include "controls/WindowsFonts.h"
#include "foundation/Error.h"
#include "foundation/WholeFile.h"
#include "guard/ErrorGuard.h"
#include "richedit/RichEdit.h"

#include <QDir>

namespace app {

namespace {

QByteArray readNote(const QString &path)
{
    QByteArray content;
    // An empty optional means success, with content filled; otherwise the failure's cause and
    // reason shape the error thrown below.
    const std::optional<foundation::ReadFailure> failure = foundation::readWholeFile(
        path, TFrmNote::maxSize, content);
    if (!failure)
        return content;
    if (failure->cause == foundation::ReadFailure::Cause::TooLarge) {
        // The cap is shown in whole megabytes by integer division: a maxSize of 3145728 would show
        // 3.
        throw foundation::Error(
            QStringLiteral("Le fichier « %1 » est trop grand pour être une note : %2 Mo au plus.")
                .arg(QDir::toNativeSeparators(path))
                .arg(TFrmNote::maxSize / (1024 * 1024)));
    }
    throw foundation::Error(QStringLiteral("Cannot open file \"%1\". %2")
                                .arg(QDir::toNativeSeparators(path), failure->reason));
}

} // namespace

TFrmNote::TFrmNote(QWidget *owner, const QString &applicationFolder)
    : controls::ModalForm(owner, QStringLiteral("Note"), QSize(664, 386), Border::Dialog)
{
    setObjectName(QStringLiteral("FrmNote"));
    QWidget *p = panel();

    RichEdit1 = new richedit::RichEdit(p);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setGeometry(10, 8, 641, 327);
    RichEdit1->setLineWrapMode(QTextEdit::WidgetWidth);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont font = controls::WindowsFonts::font(QStringLiteral("Arial"), 16);
    font.setBold(true);
    RichEdit1->setFont(font);
    QPalette colours = RichEdit1->palette();
    colours.setColor(QPalette::Text, controls::FormControls::navy);
    RichEdit1->setPalette(colours);
    // A note in plain text is read in the typing attributes: these make it the default format.
    QTextCharFormat typing;
    typing.setFont(font);
    typing.setForeground(controls::FormControls::navy);
    RichEdit1->setCurrentCharFormat(typing);
    RichEdit1->setFocus();

    controls::FormControls::button<controls::TMyButton>(p, QStringLiteral("MyButton1"),
        QStringLiteral("&Ok"), QString(), QRect(280, 341, 80, 24), this, &TFrmNote::MyButton1Click);

    // The window is shown whether the note could be read or not.
    guard::run([this, &applicationFolder] { FormCreate(applicationFolder); });
}

// The note is always note.rtf in the folder given; whatever readNote throws ends in the
// constructor's guard.
void TFrmNote::FormCreate(const QString &applicationFolder)
{
    richedit::showRtfOrPlainText(
        *RichEdit1, readNote(applicationFolder + QStringLiteral("/note.rtf")));
}

void TFrmNote::MyButton1Click()
{
    close();
}

} // namespace app
