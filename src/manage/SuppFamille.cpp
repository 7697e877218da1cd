/*
 * Confirmation dialog for deleting the data module's current family. It shows the family's name
 * greyed and a bold red warning. Supprimer deletes the row and accepts; Annuler rejects.
 */
#include "SuppFamille.h"

#include "controls/FormControls.h"
#include "controls/MyPanel.h"
#include "controls/WindowsFonts.h"
#include "data/DataModule.h"

#include <QLabel>

namespace manage {

TFrmSuppFamille::TFrmSuppFamille(data::TDM &dm, QWidget *owner)
    : controls::ModalForm(
        owner, QStringLiteral("Supprimer une famille"), QSize(390, 167), Border::Dialog)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("FrmSuppFamille"));
    QWidget *p = panel();
    controls::FormControls::label(p, QStringLiteral("MyLabel1"),
        QStringLiteral("La supression de la famille :"), QPoint(15, 11),
        controls::FormControls::titleFont(), controls::FormControls::red);

    // The name comes from the current row of the family source, the row that Supprimer deletes.
    controls::FormControls::greyedFieldBox(p, QStringLiteral("DBEdit1"), QRect(16, 40, 353, 21),
        &m_dm.DSFAMILLE, QStringLiteral("FAMILLE"));

    // The database deletes a family's recipes with it; the warning says so.
    auto *warning = new QLabel(
        QStringLiteral("détruira tous les recettes référencées par cette famille."), p);
    warning->setObjectName(QStringLiteral("Label1"));
    warning->setGeometry(16, 72, 353, 41);
    warning->setWordWrap(true);
    warning->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont font = controls::WindowsFonts::font(QStringLiteral("MS Sans Serif"), 13);
    font.setBold(true);
    warning->setFont(font);
    QPalette colours = warning->palette();
    // The label's background is filled with the panel colour, so it matches the panel behind it.
    colours.setColor(QPalette::Window, controls::FormControls::panelColour);
    colours.setColor(QPalette::WindowText, controls::FormControls::red);
    warning->setPalette(colours);
    warning->setAutoFillBackground(true);

    controls::FormControls::button<controls::TMyButton>(p, QStringLiteral("MyButton1"),
        QStringLiteral("&Supprimer"), QString(), QRect(64, 120, 80, 24), this,
        &TFrmSuppFamille::MyButton1Click);
    controls::FormControls::button<controls::TMyButton>(p, QStringLiteral("MyButton2"),
        QStringLiteral("&Annuler"), QString(), QRect(160, 120, 80, 24), this,
        &TFrmSuppFamille::MyButton2Click);
}

void TFrmSuppFamille::MyButton1Click()
{
    // Deletes the current family row; should the delete throw, accept() is not reached.
    m_dm.IBFAMILLE.deleteRow();
    // Once the dialog is accepted, the caller shows the current family again, wherever the dataset
    // landed after the delete.
    accept();
}

void TFrmSuppFamille::MyButton2Click()
{
    reject();
}

} // namespace manage
