#include "Transcription/OnsetMatrix.h"

#include <cblas.h>
#include <dlfcn.h>

#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <string>

namespace qv::OnsetMatrix {

namespace {

using Product = decltype(&cblas_sgemm);
using ThreadCount = decltype(&openblas_set_num_threads);

// OpenBLAS starts a thread for each processor as it loads, and each reserves a buffer of
// 128 MiB: loaded with the program, it held 1.8 GiB of address space on 15 processors for
// threads that the network never uses. It is opened at the first product instead, told
// first, through the environment it reads as it loads, to run on the calling thread alone
// (a count the user chose stays, and the products are still asked for one thread).
Product product()
{
    static Product opened = nullptr;
    static std::once_flag once;
    std::call_once(once, [] {
        setenv("OPENBLAS_NUM_THREADS", "1", 0);
        void* library = dlopen("libopenblas.so.0", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr)
            throw std::runtime_error(std::string("OpenBLAS cannot be opened: ") + dlerror());
        const auto threads = reinterpret_cast<ThreadCount>(dlsym(library, "openblas_set_num_threads"));
        const auto found = reinterpret_cast<Product>(dlsym(library, "cblas_sgemm"));
        if (threads == nullptr || found == nullptr)
            throw std::runtime_error("OpenBLAS lacks cblas_sgemm or openblas_set_num_threads");
        threads(1);
        opened = found;
    });
    return opened;
}

} // namespace

void multiply(bool transposeA, bool transposeB, int m, int n, int k, const float* a, int lda, const float* b,
              int ldb, float beta, float* c, int ldc)
{
    product()(CblasRowMajor, transposeA ? CblasTrans : CblasNoTrans, transposeB ? CblasTrans : CblasNoTrans,
              m, n, k, 1.0f, a, lda, b, ldb, beta, c, ldc);
}

} // namespace qv::OnsetMatrix
