// What the tests read of the handle tables.
#include "handle_table.h"
#include "testing.h"

namespace win16test {

std::map<std::string, size_t> HandlesAlive() {
    std::map<std::string, size_t> counts;
    for (const auto& table : win16::HandleTableBase::All())
        if (size_t size = table.second->Size()) counts[table.first] = size;
    return counts;
}

}  // namespace win16test
