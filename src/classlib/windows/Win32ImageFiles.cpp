/*
 * Reads an image file into 0x00RRGGBB pixels and writes such pixels as a PNG, both through WIC.
 * Each call starts COM, makes its own factory and chain of WIC objects, and lets them all go on
 * return, so nothing is shared between calls. Any failing step ends the call with false;
 * BufferSize turns down empty and oversized images before a pixel buffer is allocated.
 */
#include "classlib/windows/Win32ImageFiles.h"

#include "classlib/windows/Win32Text.h"
#include "classlib/windows/Win32Api.h"

#include <wincodec.h>

#include <climits>

namespace {

// One reference to a COM object, released when it goes.
template <class T>
class TComRef {
public:
    TComRef() = default;
    ~TComRef()
    {
        if (FObject)
            FObject->Release();
    }
    TComRef(const TComRef&) = delete;
    TComRef& operator=(const TComRef&) = delete;

    // The callee writes straight over the pointer without releasing an older one, so hand this out
    // only while the reference is empty.
    T** Out() { return &FObject; }
    void** OutVoid() { return reinterpret_cast<void**>(&FObject); }
    T* operator->() const { return FObject; }
    T* Get() const { return FObject; }

private:
    T* FObject = nullptr;
};

// COM on the calling thread while the object lives. A thread that already
// has COM, in whichever model, keeps it as it is.
class TComApartment {
public:
    TComApartment() : FResult(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~TComApartment()
    {
        // S_FALSE, for a thread that already has COM in this model, also counts as success and
        // needs its own CoUninitialize. A thread in the other model gives a failure code, which
        // must not be balanced.
        if (SUCCEEDED(FResult))
            CoUninitialize();
    }
    TComApartment(const TComApartment&) = delete;
    TComApartment& operator=(const TComApartment&) = delete;

private:
    HRESULT FResult;
};

bool CreateFactory(TComRef<IWICImagingFactory>& Factory)
{
    return SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                      Factory.OutVoid()));
}

// The byte count of an image of 4-byte pixels, or 0 when WIC's 32-bit
// sizes cannot hold it.
UINT BufferSize(UINT Width, UINT Height)
{
    // Dividing avoids the overflow that multiplying would hit, and the zero test on Height comes
    // first to keep the division valid. With a Height of 32768 the limit is 32767: a Width of
    // 32767 gives 4294836224 bytes, while 32768 would need 2^32 and gives 0.
    if (Width == 0 || Height == 0 || Width > UINT_MAX / 4 / Height)
        return 0;
    return Width * Height * 4;
}

}

bool TWin32ImageFiles::Read(const std::string& FileName, TImagePixels& Image)
{
    // Declared first so that it is destroyed last: the references below must release their objects
    // while COM is still running on the thread.
    const TComApartment Com;
    TComRef<IWICImagingFactory> Factory;
    TComRef<IWICBitmapDecoder> Decoder;
    TComRef<IWICBitmapFrameDecode> Frame;
    TComRef<IWICFormatConverter> Converter;
    const std::wstring Name = WideFromUtf8(FileName);
    WICPixelFormatGUID Format{};
    UINT Width = 0;
    UINT Height = 0;
    // The order matters, as each step uses the object that an earlier one filled in, and the first
    // failure stops the chain. Only frame 0 is read, so a file with several images gives its
    // first.
    if (!CreateFactory(Factory)
        || FAILED(Factory->CreateDecoderFromFilename(Name.c_str(), nullptr, GENERIC_READ, WICDecodeMetadataCacheOnDemand,
                                                     Decoder.Out()))
        || FAILED(Decoder->GetFrame(0, Frame.Out())) || FAILED(Frame->GetPixelFormat(&Format))
        || FAILED(Frame->GetSize(&Width, &Height)) || FAILED(Factory->CreateFormatConverter(Converter.Out()))
        || FAILED(Converter->Initialize(Frame.Get(), GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone, nullptr, 0.0,
                                        WICBitmapPaletteTypeCustom)))
        return false;
    const UINT Bytes = BufferSize(Width, Height);
    if (Bytes == 0)
        return false;
    // Blue, green, red and an unused byte: 0x00RRGGBB once that byte is cleared.
    std::vector<uint32_t> Pixels(Bytes / 4);
    if (FAILED(Converter->CopyPixels(nullptr, Width * 4, Bytes, reinterpret_cast<BYTE*>(Pixels.data()))))
        return false;
    for (uint32_t& Pixel : Pixels)
        Pixel &= 0x00FFFFFF;
    // Image is touched only from here on, so a failed read leaves the caller's image as it was.
    Image.Width = static_cast<int>(Width);
    Image.Height = static_cast<int>(Height);
    // Format was taken from the frame itself, before conversion; the converter's output is 32-bit
    // for every file and could no longer tell a two-colour image.
    Image.Monochrome = IsEqualGUID(Format, GUID_WICPixelFormat1bppIndexed) || IsEqualGUID(Format, GUID_WICPixelFormatBlackWhite);
    Image.Pixels = std::move(Pixels);
    return true;
}

bool TWin32ImageFiles::Write(const std::string& FileName, int Width, int Height, const uint32_t* Pixels)
{
    const TComApartment Com;
    TComRef<IWICImagingFactory> Factory;
    TComRef<IWICStream> Stream;
    TComRef<IWICBitmapEncoder> Encoder;
    TComRef<IWICBitmapFrameEncode> Frame;
    const std::wstring Name = WideFromUtf8(FileName);
    const UINT W = static_cast<UINT>(Width);
    const UINT H = static_cast<UINT>(Height);
    // The signed values are tested first, because a negative size would have become a huge
    // unsigned one in W or H.
    const UINT Bytes = Width > 0 && Height > 0 ? BufferSize(W, H) : 0;
    // PNG has no 32-bit pixel without alpha: the pixels go as 24-bit ones.
    WICPixelFormatGUID Format = GUID_WICPixelFormat24bppBGR;
    // SetPixelFormat may put another format into Format when the encoder cannot take the one asked
    // for, hence the comparison afterwards: the rows built below are valid only as 24-bit BGR.
    if (Bytes == 0 || !CreateFactory(Factory) || FAILED(Factory->CreateStream(Stream.Out()))
        || FAILED(Stream->InitializeFromFilename(Name.c_str(), GENERIC_WRITE))
        || FAILED(Factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, Encoder.Out()))
        || FAILED(Encoder->Initialize(Stream.Get(), WICBitmapEncoderNoCache))
        || FAILED(Encoder->CreateNewFrame(Frame.Out(), nullptr)) || FAILED(Frame->Initialize(nullptr))
        || FAILED(Frame->SetSize(W, H)) || FAILED(Frame->SetPixelFormat(&Format))
        || !IsEqualGUID(Format, GUID_WICPixelFormat24bppBGR))
        return false;
    // Rows follow each other without padding. Three bytes a pixel cannot overflow here, since
    // BufferSize has accepted four.
    const UINT Stride = W * 3;
    std::vector<BYTE> Rows(static_cast<size_t>(Stride) * H);
    for (size_t I = 0; I < static_cast<size_t>(W) * H; ++I) {
        // The lowest byte goes first: 0x00112233 is stored as 33, 22, 11, which is blue, green,
        // red. The top byte is dropped.
        Rows[I * 3] = static_cast<BYTE>(Pixels[I]);
        Rows[I * 3 + 1] = static_cast<BYTE>(Pixels[I] >> 8);
        Rows[I * 3 + 2] = static_cast<BYTE>(Pixels[I] >> 16);
    }
    // The frame has to be committed before the encoder, whose commit completes the file.
    return SUCCEEDED(Frame->WritePixels(H, Stride, static_cast<UINT>(Rows.size()), Rows.data()))
        && SUCCEEDED(Frame->Commit()) && SUCCEEDED(Encoder->Commit());
}
