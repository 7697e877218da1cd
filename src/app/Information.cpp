/*
 * Shows a fixed acknowledgement text in a read-only rich edit, with one button that closes the
 * window. The lines are joined with newlines and set as plain text, so nothing in them is read as
 * markup.
 */
#include "Information.h"

#include "controls/FormControls.h"
#include "controls/MyPanel.h"
#include "richedit/RichEdit.h"

namespace app {

namespace {

// Each empty string becomes a blank line between paragraphs once the list is joined.
const QStringList acknowledgement{
    QStringLiteral("Remerciements"),
    QString(),
    QStringLiteral("Je remercie très chaleureusement un site français de recettes"),
    QStringLiteral("de cuisine, qui m'a permis de reprendre toutes les recettes"),
    QStringLiteral("qu'il publie, à une seule condition : ne pas importer les"),
    QStringLiteral("illustrations des recettes qui proviennent de ce site."),
    QString(),
    QStringLiteral("Cette condition est respectée à la lettre."),
    QString(),
    QStringLiteral("Si l'une de ces recettes vous gêne, ou si des sociétés s'en"),
    QStringLiteral("servent à des fins commerciales, il suffit de me le demander"),
    QStringLiteral("par courrier électronique : je la retirerai de la base."),
    QString(),
    QStringLiteral("L'auteur de Cuisinotte"),
};

} // namespace

TFrmInformation::TFrmInformation(QWidget *owner)
    : controls::ModalForm(owner, QStringLiteral("Informations"), QSize(688, 446), Border::Dialog)
{
    setObjectName(QStringLiteral("FrmInformation"));
    QWidget *p = panel();

    auto *text = new richedit::RichEdit(p);
    text->setObjectName(QStringLiteral("RichEdit1"));
    text->setGeometry(32, 32, 617, 313);
    controls::FormControls::setBoldNavyText(text, QStringLiteral("MS Sans Serif"), 16);
    text->setPlainText(acknowledgement.join(u'\n'));
    text->setReadOnly(true);
    // Focus goes to the text rather than the button, so the keyboard scrolls and selects in it at
    // once.
    text->setFocus();

    controls::FormControls::button<controls::TMyButton>(p, QStringLiteral("MyButton1"),
        QStringLiteral("&Fermer"), QString(), QRect(280, 392, 80, 24), this,
        &TFrmInformation::MyButton1Click);
}

void TFrmInformation::MyButton1Click()
{
    // Ends the window through close.
    close();
}

} // namespace app
