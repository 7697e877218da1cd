#pragma once

#include "controls/ModalForm.h"

namespace data {
class TDM;
}

namespace manage {

/// Asks whether to delete the current recipe, and deletes it.
class TFrmSuppRecette : public controls::ModalForm
{
    Q_OBJECT

public:
    TFrmSuppRecette(data::TDM &dm, QWidget *owner);

private:
    void MyButton1Click();
    void MyButton2Click();

    data::TDM &m_dm;
};

} // namespace manage
