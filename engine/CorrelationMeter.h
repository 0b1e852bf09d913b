#pragma once

// Stereo correlation of the processed output: per-block sums of the channel
// products, smoothed across blocks with a fixed time constant so that the
// reading does not depend on the host's block size.
struct CorrelationMeter
{
    // Sums of l², r² and l × r over one chunk of output, in sample order.
    struct ChunkSums
    {
        double leftLeft = 0.0;
        double rightRight = 0.0;
        double leftRight = 0.0;

        // Whether every sample summed was finite: a single one that was not
        // shows in the sum of the squares, so one test per chunk stands in for
        // a test of every sample.
        bool areFinite() const;
    };

    double sampleRate = 0.0;
    double meanLL = 0.0;
    double meanRR = 0.0;
    double meanLR = 0.0;
    double sumLL = 0.0;
    double sumRR = 0.0;
    double sumLR = 0.0;
    double sampleCount = 0.0;

    // Clears the means and the sums; the sample rate stays.
    void clear();

    // Adds one chunk of output samples to the block's sums.
    void accumulate (const float* left, const float* right, int numSamples);

    // Adds sums taken over one chunk (by sumProducts or in the same order).
    void addChunkSums (const ChunkSums& sums, int numSamples);

    static ChunkSums sumProducts (const float* left, const float* right, int numSamples);

    // Folds the block's sums into the smoothed means, starts a new block and
    // returns the correlation of the means, -1 to 1 (1 while near silent).
    double finishBlock();
};
