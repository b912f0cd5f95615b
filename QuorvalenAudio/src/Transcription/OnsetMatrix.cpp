#include "Transcription/OnsetMatrix.h"

#include <cblas.h>

#include <mutex>

namespace qv::OnsetMatrix {

void multiply(bool transposeA, bool transposeB, int m, int n, int k, const float* a, int lda, const float* b,
              int ldb, float beta, float* c, int ldc)
{
    static std::once_flag once;
    std::call_once(once, [] { openblas_set_num_threads(1); });
    cblas_sgemm(CblasRowMajor, transposeA ? CblasTrans : CblasNoTrans, transposeB ? CblasTrans : CblasNoTrans,
                m, n, k, 1.0f, a, lda, b, ldb, beta, c, ldc);
}

} // namespace qv::OnsetMatrix
