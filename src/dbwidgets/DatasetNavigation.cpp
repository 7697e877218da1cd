/*
 * Carries out the navigation buttons' four moves on a dataset: each first asks refused whether it
 * can run, and only when that says no does it move the dataset and report true.
 */
#include "DatasetNavigation.h"

#include "Beep.h"

#include "dataset/Dataset.h"

namespace dbwidgets {

namespace DatasetNavigation {

namespace {

// Beeps exactly when the move cannot run and hands that answer back, so each move needs one
// condition for both the beep and its early return.
bool refused(bool cannotRun)
{
    if (cannotRun)
        Beep::beep();
    return cannotRun;
}

} // namespace

bool first(dataset::Dataset &dataset)
{
    if (refused(dataset.isEmpty() || dataset.bof()))
        return false;
    dataset.first();
    return true;
}

bool prior(dataset::Dataset &dataset)
{
    if (refused(dataset.isEmpty() || dataset.bof()))
        return false;
    dataset.prior();
    return true;
}

bool next(dataset::Dataset &dataset)
{
    if (refused(dataset.isEmpty() || dataset.eof()))
        return false;
    dataset.next();
    return true;
}

bool last(dataset::Dataset &dataset)
{
    if (refused(dataset.isEmpty() || dataset.eof()))
        return false;
    dataset.last();
    return true;
}

} // namespace DatasetNavigation

} // namespace dbwidgets
