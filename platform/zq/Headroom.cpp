/*
 * Reports the bytes the memory check counts as available now.
 */
#include "zq/Memory.h"
#include "zq/zq.h"

namespace zq {

std::int64_t zqHeadroom() { return detail::AvailableBytes(); }

}  // namespace zq
