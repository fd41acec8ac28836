-- Helpers for the registration scripts: images pulled out of the open archive
-- and frame animations built from them.
ZX = ZX or {}

-- Opens an archive; false (after saying so once) when it cannot be read, so the
-- caller skips its images instead of failing on each of them.
function ZX.OpenArchive(path)
    TLF_Open(path)
    if TLF_IsFileOpen() and TLF_GetOpenPath() == path then
        return true
    end
    Debug_ForcePrint("Graphics: " .. path .. " could not be opened; its images are missing.\n")
    return false
end

-- Registers lumps "<folder>/0" .. "<folder>/<count - 1>" of the open archive as
-- bitmaps "<imagePath>/0" and on.
function ZX.ExtractImages(folder, imagePath, count)
    DL_AddPath(imagePath .. "/")
    for n = 0, count - 1 do
        DL_ExtractBitmap(folder .. "/" .. n, imagePath .. "/" .. n)
    end
end

-- An animation at path whose frame n shows image frames[n + 1] of imagePath.
-- One tick per frame suits animations whose frames are chosen by index.
function ZX.BuildAnimation(path, imagePath, frames, ticksPerFrame)
    DL_AddPath(path)
    Anim_Create(path)
    Anim_SetProperty("TotalFrames", #frames)
    Anim_SetProperty("TicksPerFrame", ticksPerFrame)
    for n, image in ipairs(frames) do
        Anim_SetProperty("Frame", n - 1, imagePath .. "/" .. image)
    end
    DL_PopActiveObject()
end
