// Decoding PNG files into RGBA pixels, on the calling thread or ahead of
// need on worker threads.
//
// Guarantees: a job asked for ahead runs on one of two worker threads, in
// the order asked (where the platform has no threads, as a browser build,
// there are none and every job is decoded when it is taken); taking its result waits for it, or decodes it on the
// taking thread when no worker has started it yet, so a frame never waits
// behind the queue. A job its owner drops before a worker reaches it is
// never decoded. Workers only decode (stb_image, thread-safe for loading):
// they touch no engine object and log nothing; the result is judged by the
// thread that takes it. The pixels are the decoder's own buffer, never copied.
// Large pixel buffers go back to the system when freed
// (with glibc, allocations from 256 KiB on are mapped on their own).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/media/pixel_buffer.h"

namespace tf {

struct DecodedPicture {
    PixelBuffer rgba;
    int width = 0;
    int height = 0;
    bool ok = false;
};

// Decodes a PNG file at once (RGBA, straight alpha); not ok when it cannot be read, is larger than
// kMaxPictureFileBytes or its chunks do not fit in it (png_chunks.h).
DecodedPicture decodePictureFile(const std::string& path);

class PictureDecoder {
public:
    class Job;
    static PictureDecoder& instance();
    ~PictureDecoder();

    // Starts decoding the file ahead; the owner keeps the job and takes its result later.
    std::shared_ptr<Job> decodeAhead(const std::string& path);
    // The job's pixels: waited for, or decoded here when no worker has begun.
    static DecodedPicture take(Job& job);
    // Whether a worker has finished the job (take() then returns at once).
    static bool isDone(Job& job);

private:
    PictureDecoder() = default;
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::weak_ptr<Job>> queue_;
    std::vector<std::thread> workers_;
    bool stopping_ = false;
};

} // namespace tf
