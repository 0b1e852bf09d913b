#include "tools/StreamedRender.h"

StreamedRender::StreamedRender (OfflineRenderer& rendererToUse, int numChannels, int blockSize, Source sourceToPull, Sink sinkToFill)
    : renderer (rendererToUse)
    , source (std::move (sourceToPull))
    , sink (std::move (sinkToFill))
    , block (numChannels, blockSize)
    , inputLevels (numChannels)
    , outputLevels (numChannels)
{
}

bool StreamedRender::processNextBlock()
{
    if (ended)
        return false;

    const auto numFrames = pullBlock();

    if (numFrames == 0)
    {
        ended = true;
        return false;
    }

    inputLevels.add (block, numFrames);
    renderer.processBlock (block, 0, numFrames);
    outputLevels.add (block, numFrames);

    if (error = sink (block, numFrames); error.isNotEmpty())
    {
        ended = true;
        return false;
    }

    framesProcessed += numFrames;
    ++numBlocks;
    return true;
}

int StreamedRender::pullBlock()
{
    // A pipe hands over what it holds, which may be less than a block: the blocks the
    // processor gets are whole ones all the same, whatever the input arrives in.
    int numFrames = 0;

    while (numFrames < block.getNumSamples())
    {
        const auto pulled = source (block, numFrames, block.getNumSamples() - numFrames);

        if (pulled.error.isNotEmpty())
        {
            error = pulled.error;
            ended = true;
            return 0;
        }

        if (pulled.numFrames == 0)
            break;

        numFrames += pulled.numFrames;
    }

    return numFrames;
}
