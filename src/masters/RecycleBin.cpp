#include "masters/RecycleBin.h"

namespace raridi::masters {

namespace {
RecycleBinSaver &saver()
{
    static RecycleBinSaver s;
    return s;
}
} // namespace

void setRecycleBinSaver(RecycleBinSaver s)
{
    saver() = std::move(s);
}

void saveToRecycleBin(db::Connection &cnn, const RecycleBinCopy &copy)
{
    if (saver())
        saver()(cnn, copy);
}

} // namespace raridi::masters
