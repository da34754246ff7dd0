#pragma once
// A stored document read for its screen in one moment: its header, its stamp and its
// lines all of one save, never the lines from before another desktop's correction with
// the header and stamp from after it (the screen would then write the old lines back
// under the new stamp). Outside a transaction the reads run in one db::ReadSnapshot;
// inside one (a restore, a save reading back what it wrote) the transaction holds what
// they read.
//
//   db::DocumentMoment moment(cnn);
//   ...read the lines...
//   moment.step();
//   ...read the header and its stamp...

#include "db/Connection.h"

#include <functional>
#include <optional>
#include <utility>

namespace raridi::db {

class DocumentMoment {
public:
    explicit DocumentMoment(Connection &cnn);
    DocumentMoment(const DocumentMoment &) = delete;
    DocumentMoment &operator=(const DocumentMoment &) = delete;

    // Between two reads of the document. The tests' hook runs here, so that a save that
    // another desktop commits between the reads can be forced.
    void step();

private:
    Connection &cnn_;
    std::optional<ReadSnapshot> moment_;
};

// A document's lines and then its header (with its stamp) read in one DocumentMoment, the
// step between them: {lines(), header()}.
template <typename ReadLines, typename ReadHeader>
auto readLinesThenHeader(Connection &cnn, ReadLines &&lines, ReadHeader &&header)
{
    DocumentMoment moment(cnn);
    auto read = lines();
    moment.step();
    return std::pair{std::move(read), header()};
}

// The hook step() runs with the reading connection (tests); an empty function: none.
void setDocumentReadStepHook(std::function<void(Connection &reader)> hook);

} // namespace raridi::db
