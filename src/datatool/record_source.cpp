#include "datatool/record_source.h"

#include <algorithm>

namespace dovudir {

bool RecordSource::read(std::uint32_t offset, Record& record) const {
    if (offset > size_ || size_ - offset < kRecordSize) return false;
    if (!file_) {
        std::copy_n(bytes_.begin() + offset, kRecordSize, record.begin());
        return true;
    }
    // A file cut short since it was opened ends where it now ends.
    return cache_->readAt(*file_, offset, record.data(), kRecordSize) == kRecordSize;
}

}  // namespace dovudir
