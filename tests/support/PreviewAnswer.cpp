/*
 * Answers the print preview when it comes up modally. It waits for the pages to be built, keeps
 * the window caption and the text of every text item on every page, then closes the preview.
 */
#include "PreviewAnswer.h"

#include "report/preview/PreviewWindow.h"

#include <QTest>

PreviewAnswer::PreviewAnswer()
    : ModalAnswer([this](QWidget *dialog) {
        // Any other dialog, or a preview whose pages do not appear within qWaitFor's timeout, is
        // left unanswered.
        auto *preview = qobject_cast<report::PreviewWindow *>(dialog);
        // The pages are built from inside the preview's own event loop.
        if (!preview || !QTest::qWaitFor([preview] { return preview->document().pageCount() > 0; }))
            return false;
        m_caption = preview->windowTitle();
        for (const report::Page &page : preview->document().pages())
            for (const report::PageItem &item : page.items)
                if (const auto *text = std::get_if<report::TextItem>(&item))
                    m_texts.append(text->text);
        preview->close();
        return true;
    })
{
}
