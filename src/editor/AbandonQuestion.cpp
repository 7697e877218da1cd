#include "AbandonQuestion.h"

#include <QMessageBox>
#include <QPushButton>

namespace editor {

// "Non" is the default and the answer of Escape: a slip keeps the changes.
bool confirmAbandon(QWidget *parent)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Fiche Recettes"),
        QStringLiteral("Abandonner les modifications de cette recette ?"), QMessageBox::NoButton,
        parent);
    QPushButton *yes = box.addButton(QStringLiteral("&Oui"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("&Non"), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

} // namespace editor
