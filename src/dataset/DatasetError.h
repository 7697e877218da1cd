#pragma once

#include "foundation/Error.h"

namespace dataset {

/// A failure of a dataset operation that the dataset itself detected (a required field left
/// empty, a row the server did not change, an operation in the wrong state). Errors of the
/// database itself arrive as fb::Error.
class DatasetError : public foundation::Error
{
public:
    using foundation::Error::Error;
};

} // namespace dataset
