/*
 * Finds capture devices, sets one to YUYV and turns its pictures into RGBA. Scan probes the nodes
 * for both Devices and Create; Create then opens the chosen node again, agrees on a format and
 * passes the open descriptor to a V4l2Image, which owns it from then on. StartDevice must succeed
 * before Capture has buffers to work with, and StopDevice gives the streaming buffers back. Off
 * Linux the same methods report no devices.
 */
#include "platform/backends/camera/V4l2Camera.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/Log.h"

#ifdef __linux__
#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace salon {

namespace {

inline uint8_t Clamp8(int v) {
    return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

}  // namespace

// Each four source bytes give two pixels that share one U and V. With an odd width the inner loop
// drops the second pixel of the last pair, so nothing is written past the row.
void ConvertYuyvToRgba(const uint8_t* yuyv, int width, int height, int stride, uint8_t* rgba) {
    for (int y = 0; y < height; ++y) {
        const uint8_t* s = yuyv + static_cast<size_t>(y) * static_cast<size_t>(stride);
        uint8_t* d = rgba + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
        for (int x = 0; x < width; x += 2) {
            int u = s[1] - 128, v = s[3] - 128;
            // Fixed point with 8 fraction bits; the 128 added to c rounds. Without colour (U = V =
            // 128), Y = 16 gives 128 >> 8 = 0 and Y = 235 gives 65390 >> 8 = 255. Strong colours
            // go past either end, hence the clamp.
            int ruv = 409 * v, guv = -100 * u - 208 * v, buv = 516 * u;
            for (int k = 0; k < 2 && x + k < width; ++k) {
                int c = 298 * (s[k * 2] - 16) + 128;
                d[0] = Clamp8((c + ruv) >> 8);
                d[1] = Clamp8((c + guv) >> 8);
                d[2] = Clamp8((c + buv) >> 8);
                d[3] = 255;
                d += 4;
            }
            s += 4;
        }
    }
}

#ifdef __linux__

namespace {

// Repeats a call that a signal interrupted; any other failure comes back as -1 with errno set for
// the caller.
int Xioctl(int fd, unsigned long request, void* arg) {
    int r;
    do {
        r = ioctl(fd, request, arg);
    } while (r == -1 && errno == EINTR);
    return r;
}

class V4l2Image : public CameraImageBase {
public:
    V4l2Image(std::string name, std::string path, int fd, int width, int height, int stride,
              size_t frameBytes, bool streaming)
        : CameraImageBase(std::move(name), width, height),
          _path(std::move(path)),
          _fd(fd),
          _stride(stride),
          _frameBytes(frameBytes),
          _streaming(streaming) {}
    ~V4l2Image() override {
        // Stopped here because a virtual call from the base destructor would no longer reach this
        // class. It has to come before close, as stopping still uses the descriptor.
        if (IsPlaying()) StopDevice();
        close(_fd);
    }

    bool Capture(uint8_t* rgba) override;

protected:
    bool StartDevice() override;
    void StopDevice() override;

private:
    // Logs the first failure since the last start only, so a device that fails every frame gives
    // one line. Reads errno, so call it right after the failing call and before any cleanup.
    void Fail(const char* what) {
        if (!_failed) Log("camera " + _path + ": " + what + ": " + std::strerror(errno));
        _failed = true;
    }
    void UnmapAll();

    std::string _path;
    int _fd;
    int _stride;
    // Stride times height: a picture with fewer bytes is rejected, which keeps the conversion
    // inside the buffer.
    size_t _frameBytes;
    bool _streaming;
    bool _failed = false;
    struct Buffer {
        void* start = nullptr;
        size_t length = 0;
    };
    std::vector<Buffer> _buffers;
    std::vector<uint8_t> _readBuffer;
};

bool V4l2Image::StartDevice() {
    _failed = false;
    if (!_streaming) {
        _readBuffer.resize(_frameBytes);
        return true;
    }
    v4l2_requestbuffers req{};
    req.count = 4;
    req.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    req.memory = V4L2_MEMORY_MMAP;
    // The driver writes back how many buffers it really granted, which may differ from 4; the code
    // below goes by that count.
    if (Xioctl(_fd, VIDIOC_REQBUFS, &req) == -1 || req.count < 1) {
        Fail("cannot get capture buffers");
        return false;
    }
    _buffers.resize(req.count);
    for (uint32_t i = 0; i < req.count; ++i) {
        v4l2_buffer buf{};
        buf.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buf.memory = V4L2_MEMORY_MMAP;
        buf.index = i;
        if (Xioctl(_fd, VIDIOC_QUERYBUF, &buf) == -1) {
            Fail("cannot query a capture buffer");
            UnmapAll();
            return false;
        }
        void* p = mmap(nullptr, buf.length, PROT_READ | PROT_WRITE, MAP_SHARED, _fd, buf.m.offset);
        if (p == MAP_FAILED) {
            Fail("cannot map a capture buffer");
            UnmapAll();
            return false;
        }
        // Recorded before queueing, so that UnmapAll also releases this mapping if the next call
        // fails.
        _buffers[i] = {p, buf.length};
        if (Xioctl(_fd, VIDIOC_QBUF, &buf) == -1) {
            Fail("cannot queue a capture buffer");
            UnmapAll();
            return false;
        }
    }
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    // Streaming starts only once every buffer is queued, so the driver has somewhere to put the
    // first pictures.
    if (Xioctl(_fd, VIDIOC_STREAMON, &type) == -1) {
        Fail("cannot start streaming");
        UnmapAll();
        return false;
    }
    return true;
}

// Also cleans up after a start that failed halfway: buffers not yet mapped have a null start and
// are skipped. The mappings go first, then a request for zero buffers makes the driver free its
// own.
void V4l2Image::UnmapAll() {
    for (Buffer& b : _buffers)
        if (b.start) munmap(b.start, b.length);
    _buffers.clear();
    v4l2_requestbuffers req{};
    req.count = 0;
    req.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    req.memory = V4L2_MEMORY_MMAP;
    Xioctl(_fd, VIDIOC_REQBUFS, &req);
}

void V4l2Image::StopDevice() {
    if (!_streaming) return;
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    // Takes all buffers back from the driver's queues before their memory is unmapped.
    Xioctl(_fd, VIDIOC_STREAMOFF, &type);
    UnmapAll();
}

// The descriptor is non-blocking, so both paths return at once; EAGAIN just means that no picture
// is ready and is not logged as a failure.
bool V4l2Image::Capture(uint8_t* rgba) {
    if (!_streaming) {
        ssize_t n = read(_fd, _readBuffer.data(), _readBuffer.size());
        if (n < 0) {
            if (errno != EAGAIN) Fail("cannot read a picture");
            return false;
        }
        if (static_cast<size_t>(n) < _frameBytes) return false;  // a short read is no picture
        ConvertYuyvToRgba(_readBuffer.data(), Width(), Height(), _stride, rgba);
        return true;
    }
    v4l2_buffer buf{};
    buf.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buf.memory = V4L2_MEMORY_MMAP;
    if (Xioctl(_fd, VIDIOC_DQBUF, &buf) == -1) {
        if (errno != EAGAIN) Fail("cannot take a picture");
        return false;  // no new picture yet: the texture keeps the last one
    }
    bool ok = buf.index < _buffers.size() && buf.bytesused >= _frameBytes &&
              !(buf.flags & V4L2_BUF_FLAG_ERROR);
    if (ok)
        ConvertYuyvToRgba(static_cast<const uint8_t*>(_buffers[buf.index].start), Width(), Height(),
                          _stride, rgba);
    // The buffer goes back even when its picture was rejected, or the driver would run out of
    // buffers. This comes after the conversion because the driver may overwrite a queued buffer.
    if (Xioctl(_fd, VIDIOC_QBUF, &buf) == -1) Fail("cannot queue a capture buffer");
    return ok;
}

}  // namespace

V4l2Camera::V4l2Camera(std::string deviceFolder) : _folder(std::move(deviceFolder)) {}

std::vector<V4l2Camera::Node> V4l2Camera::Scan() const {
    std::vector<std::string> paths;
    std::error_code ec;
    // With the error code a missing or unreadable folder ends the loop instead of throwing, and
    // the list stays empty.
    for (auto it = std::filesystem::directory_iterator(_folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.size() > 5 && name.compare(0, 5, "video") == 0 &&
            std::all_of(name.begin() + 5, name.end(), [](char c) { return c >= '0' && c <= '9'; }))
            paths.push_back(it->path().string());
    }
    // video2 before video10.
    std::sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) {
        // All paths share the folder and the "video" prefix, so a shorter path means a number with
        // fewer digits.
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    std::vector<Node> nodes;
    for (const std::string& path : paths) {
        int fd = open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        v4l2_capability cap{};
        bool ok = Xioctl(fd, VIDIOC_QUERYCAP, &cap) == 0;
        close(fd);
        if (!ok) continue;
        // Where the driver fills device_caps, they describe this node alone, while capabilities
        // covers the whole device.
        uint32_t caps =
            (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
        // Metadata nodes of the same camera have no capture capability.
        if (!(caps & V4L2_CAP_VIDEO_CAPTURE) || !(caps & (V4L2_CAP_STREAMING | V4L2_CAP_READWRITE)))
            continue;
        std::string card(reinterpret_cast<const char*>(cap.card),
                         strnlen(reinterpret_cast<const char*>(cap.card), sizeof(cap.card)));
        if (card.empty()) card = "Camera";
        nodes.push_back({path, {card, true}});
    }
    // A repeated card name gets its node added so that every name picks one device.
    for (size_t i = 0; i < nodes.size(); ++i) {
        bool repeated = false;
        for (size_t j = 0; j < nodes.size(); ++j)
            if (i != j && nodes[j].info.name == nodes[i].info.name) repeated = true;
        // Names change during the loop, so the last node with a shared name keeps it plain: two
        // called "Cam" become "Cam (/dev/video0)" and "Cam".
        if (repeated) nodes[i].info.name += " (" + nodes[i].path + ")";
    }
    return nodes;
}

std::vector<CameraDeviceInfo> V4l2Camera::Devices() {
    std::vector<CameraDeviceInfo> out;
    for (Node& n : Scan()) out.push_back(n.info);
    return out;
}

std::unique_ptr<CameraImage> V4l2Camera::Create(const std::string& deviceName) {
    for (Node& n : Scan()) {
        if (n.info.name != deviceName) continue;
        int fd = open(n.path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return nullptr;
        v4l2_capability cap{};
        v4l2_format fmt{};
        fmt.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        fmt.fmt.pix.width = 640;
        fmt.fmt.pix.height = 480;
        fmt.fmt.pix.pixelformat = V4L2_PIX_FMT_YUYV;
        fmt.fmt.pix.field = V4L2_FIELD_NONE;
        // VIDIOC_S_FMT may succeed with another format or size than asked for and writes back its
        // choice, so the result is checked, and the image uses that size rather than 640 x 480.
        if (Xioctl(fd, VIDIOC_QUERYCAP, &cap) == -1 || Xioctl(fd, VIDIOC_S_FMT, &fmt) == -1 ||
            fmt.fmt.pix.pixelformat != V4L2_PIX_FMT_YUYV || fmt.fmt.pix.width < 2 ||
            fmt.fmt.pix.height < 2 || fmt.fmt.pix.width > 8192 || fmt.fmt.pix.height > 8192) {
            Log("camera " + n.path + ": no YUYV pictures; device not used");
            close(fd);
            return nullptr;
        }
        uint32_t caps =
            (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
        int width = static_cast<int>(fmt.fmt.pix.width);
        int height = static_cast<int>(fmt.fmt.pix.height);
        // Never less than two bytes a pixel, even if the driver reports a smaller row or 0: a
        // width of 640 gives at least 1280, and 480 such rows make 614400 bytes.
        int stride = std::max(static_cast<int>(fmt.fmt.pix.bytesperline), width * 2);
        size_t frameBytes = static_cast<size_t>(stride) * static_cast<size_t>(height);
        // Streaming is used wherever the driver offers it, read() only otherwise.
        return std::make_unique<V4l2Image>(n.info.name, n.path, fd, width, height, stride,
                                           frameBytes, (caps & V4L2_CAP_STREAMING) != 0);
    }
    return nullptr;
}

#else  // no V4L2 off Linux

V4l2Camera::V4l2Camera(std::string deviceFolder) : _folder(std::move(deviceFolder)) {}
std::vector<V4l2Camera::Node> V4l2Camera::Scan() const {
    return {};
}
std::vector<CameraDeviceInfo> V4l2Camera::Devices() {
    return {};
}
std::unique_ptr<CameraImage> V4l2Camera::Create(const std::string&) {
    return nullptr;
}

#endif

}  // namespace salon
