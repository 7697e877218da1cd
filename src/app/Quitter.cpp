/*
 * Builds the window asking whether to leave the program: a dialog panel with a bold navy question
 * and two buttons. Each button's handler ends the modal showing with its answer, and the caller
 * reads that answer from the showing's result.
 */
#include "Quitter.h"

#include "controls/FormControls.h"
#include "controls/MyPanel.h"
#include "controls/WindowsFonts.h"

namespace app {

TFrmQuitter::TFrmQuitter(QWidget *owner)
    : controls::ModalForm(
        owner, QStringLiteral("Quitter l'application"), QSize(382, 127), Border::Dialog)
{
    setObjectName(QStringLiteral("FrmQuitter"));
    QWidget *p = panel();
    QFont font = controls::WindowsFonts::font(QStringLiteral("MS Sans Serif"), 19);
    font.setBold(true);
    controls::TMyLabel *question = controls::FormControls::label(p, QStringLiteral("MyLabel1"),
        QStringLiteral("Voulez-vous quitter l'application ?"), QPoint(32, 33), font,
        controls::FormControls::navy);
    // The label is placed at its point first and then given a box 315 wide and 24 high, in which
    // the text is centred across the panel.
    question->setAutoSize(false);
    question->setAlignment(Qt::AlignHCenter);
    question->setGeometry(32, 33, 315, 24);

    controls::FormControls::button<controls::TMyButton>(p, QStringLiteral("BtnQuitter"),
        QStringLiteral("&Ok"), QString(), QRect(56, 81, 80, 24), this,
        &TFrmQuitter::BtnQuitterClick);
    controls::FormControls::button<controls::TMyButton>(p, QStringLiteral("BtnAnnuler"),
        QStringLiteral("&Annuler"), QString(), QRect(152, 81, 80, 24), this,
        &TFrmQuitter::BtnAnnulerClick);
}

void TFrmQuitter::BtnQuitterClick()
{
    accept();
}

void TFrmQuitter::BtnAnnulerClick()
{
    reject();
}

} // namespace app
