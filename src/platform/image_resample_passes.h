#pragma once
#include "platform/image_resample_weights.h"

#include <QtGlobal>

// The two passes of a separable resize over 8-bit pixels: each source row is
// filtered across, then the filtered rows are combined down. Rows of the result
// are shared among threads.
namespace platform {

struct ResampleRows {
    const uchar* source;
    qsizetype source_line;  // bytes from one row to the next
    uchar* target;
    qsizetype target_line;
    int channels;  // 3 (RGB) or 4 (with alpha, not premultiplied)
    int alpha;     // byte of the alpha in a 4-byte pixel
    const AxisWeights* across;
    const AxisWeights* down;
};

void resample_rows(const ResampleRows& job);

}  // namespace platform
