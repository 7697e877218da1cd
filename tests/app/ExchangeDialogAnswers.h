#pragma once

#include "ModalAnswer.h"
#include "UserInput.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTest>

// The file dialogs and questions of the import and export commands, answered as a user does.

/// Answers the next file dialog: goes to the folder, puts the text in the file name box (names
/// in quotes for several) and clicks the button that accepts. Keeps the dialog's filters and
/// suffix.
struct TypedFileDialogAnswer : DialogAnswer<QFileDialog>
{
    TypedFileDialogAnswer(const QString &folder, const QString &typed)
        : DialogAnswer<QFileDialog>([this, folder, typed](QFileDialog &dialog) {
            filters = dialog.nameFilters();
            suffix = dialog.defaultSuffix();
            dialog.setDirectory(folder);
            auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            // Pasted rather than typed a key at a time: the dialog completes each letter typed
            // from the folder's names, faster than any user types.
            name->setFocus();
            name->setText(typed);
            const auto close = qScopeGuard([&dialog] {
                if (dialog.isVisible())
                    dialog.reject();
            });
            auto *buttons = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
            QAbstractButton *accept = buttons->buttons().constFirst();
            QTRY_VERIFY(accept->isEnabled());
            QTest::mouseClick(accept, Qt::LeftButton);
        })
    {
    }

    QStringList filters;
    QString suffix;
};

/// Chooses the family in the window's drop-down with the mouse. The mouse first leaves the place
/// where the last test left it: an opened list takes a click only after the mouse moved in it,
/// and a list opened at the same place would see no move.
inline void chooseFamily(QWidget &window, const QString &family)
{
    QTest::mouseMove(&window, QPoint(1, 1));
    chooseWithTheMouse(window.findChild<QComboBox *>(QStringLiteral("ComboFamille")), family);
}

/// Answers the next message box with the button of that caption, and keeps what it said.
struct MessageAnswer : DialogAnswer<QMessageBox>
{
    explicit MessageAnswer(const QString &caption)
        : DialogAnswer<QMessageBox>([this, caption](QMessageBox &box) {
            text = box.text();
            icon = box.icon();
            const auto buttons = box.buttons();
            for (QAbstractButton *button : buttons) {
                if (button->text() == caption) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    return;
                }
            }
            box.done(QMessageBox::Cancel);
            QFAIL(qPrintable(QStringLiteral("No button %1 in « %2 »").arg(caption, text)));
        })
    {
    }

    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};
