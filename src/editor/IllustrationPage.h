#pragma once

#include <QWidget>

namespace controls {
class TMyDBImage;
}
namespace dataset {
class DataSource;
}

namespace editor {

/// The recipe card's illustration page: the recipe's picture with its menu and toolbar, and the
/// commands that clear the picture, load it from a file, save it to one, and exchange it with
/// the clipboard. Each command is one operation of the picture control, which reads and writes
/// the field; the change reaches the database with the rest of the recipe on "&Ok". Printing
/// is the window's: the page's print item and button only ask for it.
class IllustrationPage : public QWidget
{
    Q_OBJECT

public:
    /// Shows the picture held in the field IMAGE of the source's dataset.
    explicit IllustrationPage(dataset::DataSource *source, QWidget *parent = nullptr);

    controls::TMyDBImage *picture() const { return MyDBImage; }

signals:
    void printRequested();

private:
    void createMenu();
    void createToolBar();

    void IllustrationNew();
    void IllustrationOpen();
    void IllustrationSaveAs();
    void IllustrationCopier();
    void IllustrationCouper();
    void IllustrationColler();

    controls::TMyDBImage *MyDBImage;
};

} // namespace editor
