#pragma once

namespace qv {

class DefaultsStore;

// Counts one playback of a scale ("Quorvalen.scaleReadCount") and answers whether
// the review request is to be made now: once in the store's life, from the third
// launch on ("Quorvalen.launchCount") and the eighth playback on. The flag
// "Quorvalen.hasRequestedReview" is stored before answering true.
// [main thread]
bool registerScaleRead(DefaultsStore& defaults);

} // namespace qv
