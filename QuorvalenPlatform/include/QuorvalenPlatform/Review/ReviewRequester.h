#pragma once

#include <cstdint>

namespace qv {

// The store review request. Linux has no store prompt to show, so a request is
// only counted, which keeps the decision that leads to it observable in tests.
// [main thread]
class ReviewRequester {
public:
    void requestReview() { ++requestCount_; }
    std::int64_t requestCount() const { return requestCount_; }

    // The requester of the running application.
    static ReviewRequester& shared();

private:
    std::int64_t requestCount_ = 0;
};

} // namespace qv
