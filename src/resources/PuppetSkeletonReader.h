#pragma once
// PuppetSkeletonReader: reads a JSON skeleton (the common Spine JSON shape) against
// its atlas. A file that is not such a skeleton gives no data and leaves the
// reason, naming the file, in Error().
#include "resources/PuppetSkeletonData.h"

#include <memory>
#include <string>

class PuppetAtlas;

class PuppetSkeletonReader
{
  public:
    explicit PuppetSkeletonReader(const PuppetAtlas &atlas) : mAtlas(atlas) {}

    std::unique_ptr<PuppetSkeletonData> ReadFile(const char *path);
    std::unique_ptr<PuppetSkeletonData> ReadText(const std::string &text, const std::string &fileName);
    const std::string &Error() const { return mError; }

  private:
    const PuppetAtlas &mAtlas;
    std::string mError;
};
