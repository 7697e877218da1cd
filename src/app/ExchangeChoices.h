#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

class QComboBox;
class QRadioButton;
class QWidget;

// The pieces the import and export windows share.

namespace data {
class TDM;
}

namespace app {

/// A family of the book as the import and export windows offer it.
struct BookFamily
{
    QString name;
    double key = 0;
};

/// The book's families by name, read apart from the family dataset so that it does not move.
QList<BookFamily> readBookFamilies(data::TDM &dm);

/// The drop-down of the families in the import and export windows, on its first family.
QComboBox *familyDropDown(
    QWidget *parent, const QString &name, const QList<BookFamily> &families, const QRect &geometry);

/// The family the drop-down shows.
BookFamily chosenFamily(const QComboBox &dropDown);

/// A radio button of one of the windows' choices, as wide as its caption: a click beside the
/// caption chooses nothing.
QRadioButton *choiceButton(
    QWidget *parent, const QString &name, const QString &caption, const QPoint &topLeft);

} // namespace app
