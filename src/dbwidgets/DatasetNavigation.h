#pragma once

namespace dataset {
class Dataset;
}

namespace dbwidgets {

/// The navigation buttons' four moves over a dataset. A move that cannot run (an empty
/// dataset, or one already at the end it moves towards) beeps and does nothing else; each
/// returns whether it moved.
///
/// "At the end" is the dataset's own flag, not its position: a Prior that found no earlier row
/// has set Bof, so the first Prior from the first row still runs, and only the next one beeps.
namespace DatasetNavigation {

bool first(dataset::Dataset &dataset);
bool prior(dataset::Dataset &dataset);
bool next(dataset::Dataset &dataset);
bool last(dataset::Dataset &dataset);

} // namespace DatasetNavigation

} // namespace dbwidgets
