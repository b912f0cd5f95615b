#pragma once

namespace qv::OnsetMatrix {

// c (m × n) = beta × c + op(a) × op(b), all row-major single precision; op transposes when
// asked. One OpenBLAS product on the calling thread: the network's products are small, and
// the analysis already runs beside the audio and the interface. [any thread]
void multiply(bool transposeA, bool transposeB, int m, int n, int k, const float* a, int lda, const float* b,
              int ldb, float beta, float* c, int ldc);

} // namespace qv::OnsetMatrix
