#include "engine/media/picture_decoder.h"

#include <stb/stb_image.h>

#include "engine/files/file_utils.h"
#include "engine/media/asset_limits.h"
#include "engine/media/png_chunks.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tf {

namespace {

// A browser build without threads decodes every job when it is taken.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr int kWorkers = 0;
#else
constexpr int kWorkers = 2;
#endif

// Pixel buffers are large and short-lived (decoded, uploaded, freed). Once such buffers are freed,
// glibc raises its mapping threshold and serves later ones from its heaps, which keep the memory;
// a fixed threshold maps every large buffer on its own and gives it back the moment it is freed.
void giveLargeBuffersBack()
{
#if defined(__GLIBC__)
    static const bool set = mallopt(M_MMAP_THRESHOLD, 256 * 1024) == 1;
    (void)set;
#endif
}

} // namespace

class PictureDecoder::Job {
public:
    explicit Job(std::string path) : path_(std::move(path)) {}
    // Claims the job for the calling thread; false when another has it.
    bool claim()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (claimed_) return false;
        claimed_ = true;
        return true;
    }
    void finish(DecodedPicture picture)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        result_ = std::move(picture);
        done_ = true;
        doneSignal_.notify_all();
    }
    bool done()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return done_;
    }
    DecodedPicture wait()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        doneSignal_.wait(lock, [this] { return done_; });
        return std::move(result_);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::mutex mutex_;
    std::condition_variable doneSignal_;
    bool claimed_ = false;
    bool done_ = false;
    DecodedPicture result_;
};

DecodedPicture decodePictureFile(const std::string& path)
{
    giveLargeBuffersBack();
    DecodedPicture picture;
    FileRead file = readRegularFile(path, kMaxPictureFileBytes);
    if (file.status != FileRead::Read || !pngChunksFit(file.bytes.data(), file.bytes.size())) return picture;
    file.bytes.resize(dropEmptyPictureData(file.bytes.data(), file.bytes.size()));
    int channels = 0;
    stbi_uc* data = stbi_load_from_memory(file.bytes.data(), static_cast<int>(file.bytes.size()), &picture.width,
                                          &picture.height, &channels, 4);
    file.bytes = std::vector<unsigned char>();
    if (!data) return picture;
    picture.rgba = PixelBuffer::adopt(data, static_cast<std::size_t>(picture.width) * picture.height * 4, &stbi_image_free);
    picture.ok = true;
    return picture;
}

PictureDecoder& PictureDecoder::instance()
{
    static PictureDecoder decoder;
    return decoder;
}

PictureDecoder::~PictureDecoder()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

std::shared_ptr<PictureDecoder::Job> PictureDecoder::decodeAhead(const std::string& path)
{
    auto job = std::make_shared<Job>(path);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(job);
        if (workers_.empty())
            for (int i = 0; i < kWorkers; ++i) workers_.emplace_back([this] { work(); });
    }
    wake_.notify_one();
    return job;
}

DecodedPicture PictureDecoder::take(Job& job)
{
    if (job.claim()) return decodePictureFile(job.path());
    return job.wait();
}

bool PictureDecoder::isDone(Job& job) { return job.done(); }

void PictureDecoder::work()
{
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            job = queue_.front().lock();
            queue_.pop_front();
        }
        if (job && job->claim()) job->finish(decodePictureFile(job->path()));
    }
}

} // namespace tf
