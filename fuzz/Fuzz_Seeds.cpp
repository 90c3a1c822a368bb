// Writes the seed corpus of every fuzz target below the folder given: small inputs made here or
// taken from the generated resources beside the executable. Deterministic from run to run.
//   fuzz_seeds <folder>     makes <folder>/<target>/... and <folder>/object_stream.dict

#include "Brackwell_Camera.h"
#include "Brackwell_Circle.h"
#include "Brackwell_Game.h"
#include "Brackwell_GameObject.h"
#include "Brackwell_Layer.h"
#include "Brackwell_Level.h"
#include "Brackwell_Line.h"
#include "Collision_TileMap.h"
#include "Core_File.h"
#include "Core_Object.h"
#include "Engine_Group.h"
#include "Engine_Node.h"
#include "FuzzGame.h"
#include "FuzzSupport.h"
#include "Gui_Button.h"
#include "Gui_Form.h"
#include "PAL_FileSystem.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// The folder given on the command line; main sets it before any writer runs, and every seed goes
// into a target folder directly under it.
std::string g_root;

// mkdir is not recursive, so the root must already exist (main makes it first); an error for a
// folder that already exists is ignored, and a failed open writes nothing and is not reported.
void Write(const std::string& target, const std::string& name, const Bytes& bytes) {
    const std::string folder = g_root + "/" + target;
    mkdir(folder.c_str(), 0755);
    std::ofstream out(folder + "/" + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes Resource(const std::string& relative) {
    // Backslashes become slashes, so a relative path may be given with either separator.
    std::string path = std::string(PAL::GetExecutableDirectory()) + "/Resources/" + relative;
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened leaves the stream failed, so the result is an empty vector
    // rather than an error.
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void CopyResource(const std::string& target, const std::string& relative) {
    const Bytes bytes = Resource(relative);
    // An empty result is reported and skipped, so no zero-length seed comes from a copied
    // resource.
    if (bytes.empty()) {
        std::fprintf(stderr, "fuzz_seeds: missing resource %s\n", relative.c_str());
        return;
    }
    // The seed keeps the name after the last slash; with no slash, npos + 1 wraps to 0 and the
    // whole path is kept.
    Write(target, relative.substr(relative.rfind('/') + 1), bytes);
}

// These are the bytes the object stream targets read: one object written into a memory file, with
// whatever it names.
Bytes Saved(Core::Object* object) {
    Core::MemoryFile file;
    file.WriteObject(object);
    const auto& bytes = file.GetBuffer().bytes;
    return Bytes(bytes.begin(), bytes.end());
}

// Little-endian, low byte first, keeping only the low 16 bits: 0x1234 gives 34 12.
void Put16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}
// The low half, then the high half: 22050 (0x5622) gives 22 56 00 00.
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFFu);
    Put16(b, v >> 16);
}

void ObjectStreams() {
    std::ofstream dict(g_root + "/object_stream.dict");
    int index = 0;
    // Each registered class gets a dictionary entry, and a seed too if it can be created.
    for (const auto& entry : Core::ClassRegistry::Instance()) {
        const std::string& name = entry.first;
        // The class name as the stream writes it: a 32-bit length, then the characters.
        char length[32];
        // For a 12-character name the entry starts with the escaped bytes \x0C\x00\x00\x00.
        std::snprintf(length, sizeof(length), "\\x%02X\\x%02X\\x00\\x00", static_cast<unsigned>(name.size() & 0xFF),
                      static_cast<unsigned>(name.size() >> 8));
        dict << "\"" << length << name << "\"\n";
        const Core::Pointer<Core::Object> object(Core::ClassRegistry::Create(name.c_str()));
        // A null Create gives only the dictionary entry; index counts created objects alone, so
        // class_N numbers have no gaps.
        if (object) Write("object_stream", "class_" + std::to_string(index++), Saved(object.Get()));
    }
    // Trees whose members name each other: a child saved on its own brings its parent along.
    const Core::Pointer<Engine::Group> group(new Engine::Group);
    // The child is kept apart so that it can also be saved on its own, after the group.
    const Core::Pointer<Engine::Node> child(new Engine::Node);
    group->AddChild(Core::Pointer<Engine::Node>(new Engine::Node));
    group->AddChild(child);
    Write("object_stream", "group", Saved(group.Get()));
    Write("object_stream", "child_node", Saved(child.Get()));
    const Core::Pointer<GUI::Form> form(new GUI::Form);
    form->AddControl(Core::Pointer<GUI::Button>(new GUI::Button));
    Write("object_stream", "form", Saved(form.Get()));
    // The form's own close button is saved on its own, as a member of another object's tree.
    Write("object_stream", "close_button", Saved(form->GetCloseButton().Get()));
}

void Images() {
    for (const char* name : {"Rows.png", "Rows.bmp", "Grey.jpg", "Transparent.png", "TwoPixels.png"}) {
        CopyResource("decoded_image", std::string("TestImages/") + name);
    }
    CopyResource("raw_image", "TestImages/Raw3x3.raw");
}

void Icons() {
    // One 2 x 2 image of 32 bits: info header, colours, mask rows.
    Bytes dib;
    // Info header size 40, width 2, height 4: an icon's bitmap height counts colour rows and mask
    // rows together, twice the image's 2.
    Put32(dib, 40);
    Put32(dib, 2);
    Put32(dib, 4);
    // One plane, 32 bits a pixel; resizing to 40 leaves the rest of the header zero.
    Put16(dib, 1);
    Put16(dib, 32);
    dib.resize(40, 0);
    // 16 colour bytes: four pixels of 4 bytes.
    for (int i = 0; i < 16; ++i) dib.push_back(static_cast<unsigned char>(0x40 + i));
    // Mask: two rows of 1-bit pixels, each padded to 4 bytes.
    dib.resize(dib.size() + 8, 0);
    Bytes icon;
    // Icon header: reserved 0, type 1, one image.
    Put16(icon, 0);
    Put16(icon, 1);
    Put16(icon, 1);
    // Directory entry: width 2, height 2, no palette, reserved, one plane, 32 bits.
    icon.insert(icon.end(), {2, 2, 0, 0, 1, 0, 32, 0});
    Put32(icon, static_cast<std::uint32_t>(dib.size()));
    // The image starts at 22: the 6-byte header plus the one 16-byte entry.
    Put32(icon, 22);
    icon.insert(icon.end(), dib.begin(), dib.end());
    Write("icon", "two_by_two.ico", icon);
}

void Sounds() {
    // A short 16-bit mono tone, and the same as an extensible format.
    for (const bool extensible : {false, true}) {
        Bytes data;
        // 64 samples rising by 1024 and starting again every 16.
        for (int i = 0; i < 64; ++i) Put16(data, static_cast<std::uint32_t>((i % 16) * 1024));
        Bytes format;
        // Tag 1 or 0xFFFE, one channel, 22050 samples a second, 44100 bytes a second (22050 × 2),
        // blocks of 2 bytes, 16 bits.
        Put16(format, extensible ? 0xFFFEu : 1u);
        Put16(format, 1);
        Put32(format, 22050);
        Put32(format, 44100);
        Put16(format, 2);
        Put16(format, 16);
        if (extensible) {
            // Extension: its size 22, 16 valid bits, a channel mask, then the 16-byte sub-format.
            Put16(format, 22);
            Put16(format, 16);
            Put32(format, 4);
            const unsigned char pcm[16] = {1, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
            format.insert(format.end(), pcm, pcm + 16);
        }
        Bytes wav = {'R', 'I', 'F', 'F'};
        // The RIFF size counts all that follows it: "WAVE", the fmt header and body, the data
        // header and body; plain gives 4 + 8 + 16 + 8 + 128 = 164.
        Put32(wav, static_cast<std::uint32_t>(4 + 8 + format.size() + 8 + data.size()));
        wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
        Put32(wav, static_cast<std::uint32_t>(format.size()));
        wav.insert(wav.end(), format.begin(), format.end());
        wav.insert(wav.end(), {'d', 'a', 't', 'a'});
        Put32(wav, static_cast<std::uint32_t>(data.size()));
        wav.insert(wav.end(), data.begin(), data.end());
        Write("wave_file", extensible ? "extensible.wav" : "plain.wav", wav);
    }
    CopyResource("ogg_file", "Sounds/MenuBtnSfx.ogg");
    CopyResource("ogg_file", "Sounds/Tone440Stereo.ogg");
}

void Texts() {
    CopyResource("bitmap_font", "Fonts/DefaultFont/DefaultFont.fbf");
    CopyResource("gui_image", "Skins/DefaultButtonSkin/DefaultButtonSkin.gui");
    CopyResource("gui_image", "Skins/DefaultFormSkin/DefaultFormSkin.gui");
    CopyResource("collision_grid", "TileMaps/test/small/collision_grid.txt");
    const std::string crlf = "TileMaps/test/small_crlf/collision_grid.txt";
    // This copy is written without the empty check, under its own name, since both files are named
    // collision_grid.txt.
    Write("collision_grid", "collision_grid_crlf.txt", Resource(crlf));
    // A rendering grid: a tile cycling through three others, a tile of one frame, three cells.
    const std::string grid =
        "w: 100\nh: 100\ndim: 32\nnumOfTiles: 3\n\n"
        "tile 0\nuv: 4 4\nnum: 3\ndurations: 0.2 0.2 0.4\ntileIndices: 0 1 2\nfl: 0 0 0\n\n"
        "tile 1\nuv: 1 0\nnum: 1\ndurations: 1\ntileIndices: 1\nfl: 0\n\n"
        "tile 2\nuv: 2 0\nnum: 0\ndurations: \ntileIndices: \nfl: \n\n"
        "cellsCount: 3\n(3,7,2,5)\n(10,20,4,4)\n(99,99,1,0)\n";
    Write("rendering_grid", "rendering_grid.txt", Bytes(grid.begin(), grid.end()));
    std::string crlfGrid;
    // The same grid with each line feed made a carriage return and line feed.
    for (const char c : grid) crlfGrid += c == '\n' ? std::string("\r\n") : std::string(1, c);
    Write("rendering_grid", "rendering_grid_crlf.txt", Bytes(crlfGrid.begin(), crlfGrid.end()));
    const char* const scripts[] = {
        "local t = {x = 1, y = 2}\nfunction Update(dt) t.x = t.x + dt end\n",
        "#!shebang\nfor i = 1, 3 do local s = string.rep('a', i) .. tostring(i) end\nreturn {1, 2, [\"k\"] = 3}\n",
        "function f(...) return select('#', ...) end\nlocal co = coroutine.create(f)\n--[[ long\ncomment ]]\n",
    };
    int index = 0;
    for (const char* const script : scripts) {
        const std::string text(script);
        Write("lua_source", "script_" + std::to_string(index++) + ".lua", Bytes(text.begin(), text.end()));
    }
}

// A saved game, replays and framework object streams of the headless game: its plain level,
// then the same level with a few kinds of objects, one carried by another.
void FrameworkFiles() {
    // Saved before anything is added, so "plain" is the headless game untouched.
    Brackwell::Game& game = Fuzz::HeadlessGame();
    Core::MemoryFile plain;
    game.Save(&plain);
    Write("saved_game", "plain", Bytes(plain.GetBuffer().bytes.begin(), plain.GetBuffer().bytes.end()));

    Brackwell::Level* const level = game.GetCurrentLevel();
    Brackwell::Layer* const layer = level->GetLayer(0);
    Brackwell::GameObject* const support = new Brackwell::GameObject;
    Brackwell::GameObject* const carried = new Brackwell::GameObject;
    support->SetName("support");
    // Support carries the other object, and both are added to the layer, so the save holds a mount
    // between two objects of one layer.
    support->Mount(carried);
    layer->AddGameObject(support);
    layer->AddGameObject(carried);
    layer->AddGameObject(new Brackwell::Line);
    layer->AddGameObject(new Brackwell::Circle);
    layer->AddGameObject(new Brackwell::Camera);
    Core::MemoryFile objects;
    game.Save(&objects);
    Write("saved_game", "objects", Bytes(objects.GetBuffer().bytes.begin(), objects.GetBuffer().bytes.end()));
    // The level, and the carried object on its own, as framework streams.
    Write("framework_stream", "level", Saved(level));
    Write("framework_stream", "carried", Saved(carried));

    Brackwell::ReplayFrame keys;
    keys.keyboardChanged = true;
    keys.keys = {0x41, 0x1B};
    keys.keyRecords = {Input::KeyRecord{1, 1, 0, 1, 0}, Input::KeyRecord{0, 0, 1, 0, 1}};
    keys.dt = 0.016f;
    // A copy of the keyboard frame, so that its key fields stay filled while it records a mouse
    // change.
    Brackwell::ReplayFrame click = keys;
    click.keyboardChanged = false;
    click.mouseChanged = true;
    click.buttons = {0};
    click.buttonRecords = {Input::KeyRecord{1, 1, 0, 1, 0}};
    // An empty replay and one of two frames, named frames_0 and frames_2.
    for (const auto& replay : {std::vector<Brackwell::ReplayFrame>{}, std::vector<Brackwell::ReplayFrame>{keys, click}}) {
        Core::MemoryFile file;
        Brackwell::Game::WriteReplayFrames(&file, replay);
        Write("replay_file", "frames_" + std::to_string(replay.size()),
              Bytes(file.GetBuffer().bytes.begin(), file.GetBuffer().bytes.end()));
    }
}

// Session messages: side and key byte, message id byte, payload (see Fuzz_SessionMessages.cpp).
void SessionMessages() {
    // Little-endian, as the target's payload reads it.
    const auto int32 = [](std::int32_t value) {
        Bytes bytes(4);
        for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(static_cast<std::uint32_t>(value) >> (8 * i));
        return bytes;
    };
    const auto join = [](std::initializer_list<Bytes> parts) {
        Bytes out;
        for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
        return out;
    };
    const Bytes sockaddr = {2, 0, 0x0f, 0xa0, 127, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    const Bytes record = join({int32(0), Bytes{0}, sockaddr, Bytes{'m', 'e', 0}});
    const Bytes ball = join({int32(0), int32(4), Bytes{'b', 'a', 'l', 'l'}, int32(1), int32(2), int32(3)});
    // Byte 0 picks the side (modulo 3) and the key (divided by 3, modulo 2): 0 is the host with
    // KeyListener, 3 the host with KeyHostUdp, 1 the client with KeyToHost, 4 the client with
    // KeyClientUdp, and 2 the discovery side.
    Write("session_messages", "join_request", join({Bytes{0, 1, 's', 'e', 'c', 0}, record}));
    Write("session_messages", "text_to_all", join({Bytes{0, 10}, int32(2), int32(1), Bytes{'h', 'i', 0}}));
    Write("session_messages", "data", join({Bytes{0, 11}, int32(2), int32(1), int32(7), int32(2), Bytes{1, 2}}));
    Write("session_messages", "group", join({Bytes{0, 5}, int32(2), int32(9), Bytes{'g', 0}, int32(2)}));
    Write("session_messages", "keyboard", join({Bytes{3, 14}, int32(2), Bytes{1, 1, 0, 1, 0, 0, 0, 0, 0x41, 0, 0, 0}}));
    Write("session_messages", "player_joined", join({Bytes{1, 3}, record}));
    Write("session_messages", "snapshot", join({Bytes{1, 13}, int32(1), ball}));
    Write("session_messages", "create", join({Bytes{1, 7}, ball}));
    Write("session_messages", "level_name", join({Bytes{4, 12}, Bytes{'a', 'r', 'e', 'n', 'a', 0}}));
    Write("session_messages", "announcement",
          join({Bytes{2, 0}, sockaddr, int32(4), int32(1), Bytes{1}, int32(5), Bytes{'r', 'o', 'o', 'm', 0},
                Bytes{'i', 'd', 0}}));
}

// Framed messages (id, total length, payload) as a peer sends them, behind the byte that
// chooses how the target cuts the stream into reads (0: one read).
void NetworkFrames() {
    const auto frame = [](std::int32_t id, const std::string& payload) {
        Bytes bytes;
        Put32(bytes, static_cast<std::uint32_t>(id));
        // The length counts the 8-byte header: "hello" states 13.
        Put32(bytes, static_cast<std::uint32_t>(payload.size() + 8));
        bytes.insert(bytes.end(), payload.begin(), payload.end());
        return bytes;
    };
    const auto stream = [](std::uint8_t cut, std::initializer_list<Bytes> messages) {
        Bytes bytes = {cut};
        for (const Bytes& message : messages) bytes.insert(bytes.end(), message.begin(), message.end());
        return bytes;
    };
    const Bytes hello = frame(7, "hello");
    const Bytes empty = frame(3, "");
    const Bytes large = frame(11, std::string(300, 'x'));
    Write("network_framing", "one_message", stream(0, {hello}));
    Write("network_framing", "header_only", stream(0, {empty}));
    Write("network_framing", "joined", stream(0, {hello, empty, large, hello}));
    // A nonzero first byte makes the target cut the stream into reads of 1 to 64 bytes.
    Write("network_framing", "joined_split", stream(1, {hello, empty, large, hello}));
    Write("network_framing", "large_split", stream(5, {large, large}));
    // A message cut short: its start is held for the next read.
    Bytes cut = stream(2, {hello, large});
    // hello is 13 bytes and large 308; dropping 100 leaves 208 of large, which the parser must
    // hold after the first message.
    cut.resize(cut.size() - 100);
    Write("network_framing", "cut_short", cut);
    // A header stating a length below 8 after a good message.
    Write("network_framing", "bad_length", stream(3, {hello, Bytes{1, 0, 0, 0, 4, 0, 0, 0}}));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <folder>\n");
        return 2;
    }
    g_root = argv[1];
    // The root is made before any writer makes a target folder under it.
    mkdir(g_root.c_str(), 0755);
    // Silenced before any object is made or any game starts.
    Fuzz::SilenceMessageBoxes();
    ObjectStreams();
    Images();
    Icons();
    Sounds();
    Texts();
    FrameworkFiles();
    SessionMessages();
    NetworkFrames();
    return 0;
}
