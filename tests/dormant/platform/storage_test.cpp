/*
 * Tests how models are stored in files and under keys, and how the storage service of an app host
 * loads and saves them. FolderStorage passes file operations on to the real file system but can
 * stop or fail a save at a chosen change. The Storage fixture builds sources over one such folder,
 * so a second source on the same files stands for the next run of the program. StorageServices
 * adds a fake native side that must be installed before a host is built. The serializer tests need
 * no fixture and work on memory alone.
 */
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "dormant/platform/storage/serializers.h"
#include "dormant/platform/storage/storage_service.h"
#include "engine/scene/schema.h"
#include "engine/storage/preference_store.h"
#include "framework/errors.h"
#include "platform/native/native_plugins.h"
#include "support/engine_test.h"

namespace platform {

// A stored record, counting its loads.
struct Logbook : DataModel {
    std::string captain;
    int voyages = 0;
    int loads = 0;  // Not stored.

    static void Describe(engine::Schema<Logbook>& schema) {
        // The order of the fields here is the order in the JSON text that KeysHoldTextOrBase64
        // compares.
        schema.Field("captain", &Logbook::captain).Field("voyages", &Logbook::voyages);
    }
    // Also runs for a fresh model: a load that finds no file still leaves the count at 1.
    void OnAfterLoad() override { ++loads; }
};

struct SharedLogbook : DataModelSingleton<SharedLogbook> {
    int voyages = 0;

    static void Describe(engine::Schema<SharedLogbook>& schema) {
        schema.Field("voyages", &SharedLogbook::voyages);
    }
};

// A second, unrelated model type, used where a source or a conversion must refuse the wrong one.
struct Chart : DataModel {
    int depth = 0;
    static void Describe(engine::Schema<Chart>& schema) { schema.Field("depth", &Chart::depth); }
};

namespace {

namespace fs = std::filesystem;

// Not derived from std::exception, so a handler for ordinary errors does not catch it and the stop
// reaches the test.
struct PowerCut {};

// Files below a folder of the test's, rooted in it for every scope.
class FolderStorage final : public IHierarchicalFileSystemStorage {
public:
    explicit FolderStorage(fs::path root) : root(std::move(root)) {}

    std::string GetRootPath(StorageScope) override { return root.string(); }
    bool FileExists(const std::string& path) override { return files.FileExists(path); }
    std::unique_ptr<std::ostream> CreateFile(const std::string& path) override {
        if (IsStopHere()) {
            // The power goes while the file is being written: a few bytes reach it, the rest never do.
            std::ofstream(path, std::ios::binary | std::ios::trunc) << "{\"capt";
            // Never opened and already marked bad, so whatever the serializer writes is dropped.
            // This stop shows itself as a failed stream, not as an exception.
            auto cut = std::make_unique<std::ofstream>();
            cut->setstate(std::ios::badbit);
            return cut;
        }
        return files.CreateFile(path);
    }
    std::unique_ptr<std::istream> OpenFile(const std::string& path) override { return files.OpenFile(path); }
    void DeleteFile(const std::string& path) override {
        // Checked before the deletion, so a stop here leaves the file in place.
        StopIfHere();
        files.DeleteFile(path);
    }
    // Not counted as a change, so a save that copied files would not be stopped at the copy.
    void CopyFile(const std::string& from, const std::string& to) override { files.CopyFile(from, to); }
    void MoveFile(const std::string& from, const std::string& to) override {
        // Comes before the counting, so a failed move does not use up a step.
        if (failMoves) {
            throw std::runtime_error("the card is full");
        }
        StopIfHere();
        files.MoveFile(from, to);
    }
    bool DirectoryExists(const std::string& path) override { return files.DirectoryExists(path); }
    void CreateDirectory(const std::string& path) override { files.CreateDirectory(path); }
    void DeleteDirectory(const std::string& path) override { files.DeleteDirectory(path); }

    fs::path root;
    bool failMoves = false;
    // The change to the files (creating, deleting or renaming one) before which the program stops; -1 for
    // none. Counted from the last time it was set.
    int stopAt = -1;
    int changes = 0;

private:
    // Compares the count before raising it: stopAt 0 stops the first change, 3 the fourth. The
    // count then moves past stopAt, so there is one stop per setting, and -1 is never met by a
    // count that starts at 0.
    bool IsStopHere() { return changes++ == stopAt; }
    void StopIfHere() {
        if (IsStopHere()) {
            throw PowerCut();
        }
    }

    // Does the real work on disk once the stop and failure checks have passed.
    CommonFileSystemStorage files;
};

// Writes nothing but an error, or has neither form.
class BrokenSerializer final : public IStreamSerializer {
public:
    std::string TypeName() const override { return "BrokenSerializer"; }
    void Serialize(std::ostream&, SerializedType, const void*) const override {
        throw std::runtime_error("cannot write");
    }
    void Deserialize(std::istream&, SerializedType, void*) const override { throw std::runtime_error("no"); }
};

class FormlessSerializer final : public ISerializer {
public:
    std::string TypeName() const override { return "FormlessSerializer"; }
};

// Returns the raw bytes, without newline translation. A file that cannot be opened gives an empty
// string, so a search in it finds nothing.
std::string ReadFile(const fs::path& path) {
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

class Storage : public support::EngineTest {
protected:
    std::shared_ptr<FolderStorage> folder = std::make_shared<FolderStorage>(DataFolder() / "store");

    // Each call returns a new source with no model loaded, over the same three files and the same
    // folder object. What it finds can therefore come only from disk.
    std::shared_ptr<FileSystemDataSource<Logbook>> Source(
        DataSourceBackupMode mode = DataSourceBackupMode::KeepPreviousCopy,
        std::shared_ptr<ISerializer> serializer = std::make_shared<JsonTextSerializer>()) {
        return std::make_shared<FileSystemDataSource<Logbook>>("", "Roaming/Logbook.dat", folder, serializer,
                                                               StorageScope::Roaming, mode);
    }

    static void Write(FileSystemDataSource<Logbook>& source, const std::string& captain) {
        // Gives the source a model to change; without a load there may be none to write the
        // captain into.
        source.Load();
        source.Model()->captain = captain;
        // A failed assertion returns from this helper alone; the calling test goes on.
        ASSERT_TRUE(source.Save());
    }

    fs::path Actual() const { return folder->root / "Roaming/Logbook.dat"; }
    fs::path Backup() const { return folder->root / "Roaming/Logbook_bak.dat"; }
    fs::path Temp() const { return folder->root / "Roaming/Logbook_tmp.dat"; }
};

TEST_F(Storage, SavesRotateThePreviousCopyIntoTheBackup) {
    auto source = Source();
    // The identifier matches the file's name without its folder and extension.
    EXPECT_EQ(source->Identifier(), "Logbook");
    EXPECT_EQ(source->GetAbsolutePath(DataSourceFileKind::Temp), Temp().string());
    EXPECT_FALSE(source->IsExists());

    Write(*source, "Ana");
    EXPECT_TRUE(fs::exists(Actual()));
    // The first save has no actual file to rotate, and its temporary file has been renamed to the
    // actual one.
    EXPECT_FALSE(fs::exists(Backup()));
    EXPECT_FALSE(fs::exists(Temp()));
    Write(*source, "Bo");
    Write(*source, "Cy");
    // After Ana, Bo and Cy the backup holds Bo and the actual file Cy; one previous copy is kept,
    // so Ana is gone.
    EXPECT_NE(ReadFile(Backup()).find("Bo"), std::string::npos);
    EXPECT_NE(ReadFile(Actual()).find("Cy"), std::string::npos);
    EXPECT_EQ(source->Peek(DataSourceFileKind::Backup)->captain, "Bo");

    // A save that stops after the actual file became the backup: the next load reads the previous copy.
    fs::remove(Actual());
    // False drops the model without saving. A saving close would write the actual file again and
    // hide the state set up above.
    source->Close(false);
    source->Load();
    EXPECT_EQ(source->Model()->captain, "Bo");
    // A model read from the backup is tied to its source just like one read from the actual file.
    EXPECT_EQ(source->Model()->DataSource(), source.get());

    // A corrupt actual file with a good backup (that save had no actual file to rotate).
    Write(*source, "Di");
    // Overwrites Di. The backup still holds Bo, because the save of Di found no actual file to
    // move there.
    std::ofstream(Actual(), std::ios::trunc) << "{ broken";
    source->Close(false);
    source->Load();
    EXPECT_EQ(source->Model()->captain, "Bo");

    source->Delete();
    EXPECT_FALSE(source->IsExists());
    // Deleting must take the backup too, or the next load would bring the deleted data back from
    // it.
    EXPECT_FALSE(fs::exists(Backup()));
}

TEST_F(Storage, AProgramStoppedAtAnyStepOfASaveFindsTheOldOrTheNewData) {
    // The first save has no previous copy to keep: it writes the temporary file and renames it. Later saves
    // also delete the old backup and turn the actual file into the backup in between.
    const struct {
        int savedBefore;  // Captains saved before the one that is stopped.
        // Number of changes in a complete save. Four are needed even after a single earlier save,
        // when there is no backup yet: the deletion of the old backup is requested all the same.
        int steps;
    } saves[] = {{0, 2}, {1, 4}, {2, 4}};
    const std::string captains[] = {"Ana", "Bo", "Cy"};
    for (const auto& save : saves) {
        // The last round has step equal to steps, a number no change reaches, so that save runs to
        // its end.
        for (int step = 0; step <= save.steps; ++step) {
            // Removes the files of the previous round, which would otherwise count as earlier
            // saves.
            fs::remove_all(folder->root);
            // The previous round left a stop set; the preparing saves must run without one.
            folder->stopAt = -1;
            for (int i = 0; i < save.savedBefore; ++i) {
                Write(*Source(), captains[i]);
            }
            const std::string before = save.savedBefore > 0 ? captains[save.savedBefore - 1] : "";
            // With one earlier save, before is "Ana" and after is "Bo".
            const std::string after = captains[save.savedBefore];
            const std::string where = after + " stopped before step " + std::to_string(step);

            folder->stopAt = step;
            // Restarts the numbering at the save under test. The load below comes after this, so
            // the step numbers hold only as long as loading creates, deletes and renames nothing.
            folder->changes = 0;
            auto source = Source();
            source->Load();
            source->Model()->captain = after;
            try {
                // A stop at step 0 damages the temporary file and Save returns false; stops at the
                // later steps arrive as PowerCut.
                const bool saved = source->Save();
                EXPECT_EQ(saved, step == save.steps) << where;
            } catch (const PowerCut&) {
                EXPECT_LT(step, save.steps) << where;
            }

            // The next run of the program.
            folder->stopAt = -1;
            auto next = Source();
            next->Load();
            // With Ana saved and Bo stopped before step 3, the backup holds Ana, the temporary
            // file holds Bo and there is no actual file. The load must return Ana, so a leftover
            // temporary file is not taken as data.
            EXPECT_EQ(next->Model()->captain, step == save.steps ? after : before) << where;
            if (step < save.steps) {
                // And its own save goes through.
                next->Model()->captain = after;
                ASSERT_TRUE(next->Save()) << where;
                // Closing without saving makes the following load read what the save put on disk.
                next->Close(false);
                next->Load();
                EXPECT_EQ(next->Model()->captain, after) << where;
            }
        }
    }
}

TEST_F(Storage, LoadsAFreshModelWhenNothingIsStoredAndCloseForgetsIt) {
    auto source = Source(DataSourceBackupMode::Disabled);
    // Without backups both kinds name the same file, so code that treats the backup path as a
    // separate file would touch the only copy.
    EXPECT_EQ(source->GetAbsolutePath(DataSourceFileKind::Backup),
              source->GetAbsolutePath(DataSourceFileKind::Actual));
    source->Load();
    ASSERT_TRUE(source->IsLoaded());
    EXPECT_EQ(source->Model()->loads, 1);
    EXPECT_FALSE(source->IsExists());

    source->Model()->voyages = 4;
    source->Close(false);
    EXPECT_FALSE(source->IsLoaded());
    // Neither the load nor the close without saving created a file, so the value 4 is lost.
    EXPECT_FALSE(source->IsExists());
    source->Load();
    source->Model()->voyages = 5;
    source->GetDataModel()->Close();  // Saves through its source.
    source->Load();
    EXPECT_EQ(source->Model()->voyages, 5);
}

TEST_F(Storage, AFailedSerializationLeavesTheOnlyCopyWhole) {
    auto good = Source(DataSourceBackupMode::Disabled);
    Write(*good, "Ana");
    const std::string before = ReadFile(Actual());

    // The elements are converted to the base pointer type by hand, since a braced list of two
    // different pointer types has no common type to deduce.
    for (const std::shared_ptr<ISerializer>& serializer :
         {std::shared_ptr<ISerializer>(std::make_shared<BrokenSerializer>()),
          std::shared_ptr<ISerializer>(std::make_shared<FormlessSerializer>())}) {
        auto broken = Source(DataSourceBackupMode::Disabled, serializer);
        broken->Load();  // Unreadable: a fresh model.
        EXPECT_EQ(broken->Model()->captain, "") << serializer->TypeName();
        // An exception from the serializer and a serializer without a usable form both end as
        // false, not as an exception.
        EXPECT_FALSE(broken->Save()) << serializer->TypeName();
        // With backups disabled there is no second copy, so the file must be unchanged byte for
        // byte.
        EXPECT_EQ(ReadFile(Actual()), before) << serializer->TypeName();
    }
}

TEST_F(Storage, RenameFailuresReachTheCaller) {
    auto source = Source();
    Write(*source, "Ana");
    folder->failMoves = true;
    // Unlike a serializer's error, which makes Save return false, an error of the file system
    // passes through.
    EXPECT_THROW(source->Save(), std::runtime_error);
    // The failed move left the actual file where it was.
    EXPECT_NE(ReadFile(Actual()).find("Ana"), std::string::npos);
}

TEST_F(Storage, ArgumentsAreCheckedInOrder) {
    // Runs the call and returns the text of its std::invalid_argument, or "none" when nothing is
    // thrown. Exceptions of other types escape and fail the test.
    const auto message = [](auto make) {
        try {
            make();
        } catch (const std::invalid_argument& error) {
            return std::string(error.what());
        }
        return std::string("none");
    };
    const auto serializer = std::make_shared<JsonTextSerializer>();
    // Each of these lines makes one more argument valid, so the error names the first bad one:
    // path, then storage, then serializer.
    EXPECT_EQ(message([&] { FileSystemDataSource<Logbook>("", " ", nullptr, nullptr); }), "path");
    EXPECT_EQ(message([&] { FileSystemDataSource<Logbook>("", "a.dat", nullptr, nullptr); }), "storage");
    EXPECT_EQ(message([&] { FileSystemDataSource<Logbook>("", "a.dat", folder, nullptr); }), "serializer");
    EXPECT_EQ(message([&] { KeyValueDataSource<Logbook>("", "", nullptr, serializer); }), "key");
    // A path within a scope stays in the scope's folder, also when it comes from an identifier.
    for (const char* outside : {"../outside.dat", "Roaming/../../outside.dat", ".."}) {
        EXPECT_EQ(message([&] { FileSystemDataSource<Logbook>("", outside, folder, serializer); }), "path")
            << outside;
    }
    // Here the path is derived from the identifier, and climbing out of the folder is refused in
    // the same way.
    EXPECT_EQ(message([&] { DataSourceFactory().CreateDefaultDataSource<Logbook>("../../Logbook"); }),
              "path");
    // Two dots alone are no error: this resolves to Local/a.dat, which is still inside the folder.
    EXPECT_EQ(
        message([&] { FileSystemDataSource<Logbook>("", "Roaming/../Local/a.dat", folder, serializer); }),
        "none");

    // A rooted path ignores the scope.
    const std::string rooted = (DataFolder() / "elsewhere.dat").string();
    FileSystemDataSource<Logbook> source("", rooted, folder, serializer, StorageScope::Local);
    // The Local scope passed above is replaced, because a rooted path belongs to no scope.
    EXPECT_EQ(source.Scope(), StorageScope::Undefined);
    EXPECT_EQ(source.GetAbsolutePath(DataSourceFileKind::Actual), rooted);
}

TEST_F(Storage, KeysHoldTextOrBase64) {
    auto storage = std::make_shared<InMemoryKeyValueStorage>();
    // Both sources share one storage and differ in key and serializer, so neither overwrites the
    // other.
    KeyValueDataSource<Logbook> text("log", "log_text", storage, std::make_shared<JsonTextSerializer>());
    KeyValueDataSource<Logbook> bson("", "log_bson", storage, std::make_shared<BsonSerializer>());
    for (KeyValueDataSource<Logbook>* source : {&text, &bson}) {
        source->Load();
        source->Model()->captain = "Ana";
        source->Model()->voyages = 3;
        ASSERT_TRUE(source->Save());
    }
    // Text is stored as it is, with the fields in schema order and without the unstored load
    // count.
    EXPECT_EQ(storage->Get("log_text"), R"({"captain":"Ana","voyages":3})");
    // The binary form is stored as Base64, so it must be decoded before it can be parsed.
    const std::vector<std::uint8_t> bytes = DecodeBase64(storage->Get("log_bson"));
    EXPECT_EQ(engine::Json::from_bson(bytes)["captain"], "Ana");
    EXPECT_EQ(bson.Peek()->voyages, 3);

    storage->Set("log_text", "not json");
    // Unreadable text gives a null model, not an exception.
    EXPECT_FALSE(text.Peek());
    text.Delete();
    EXPECT_FALSE(text.IsExists());
    EXPECT_THROW((void)storage->Get("log_text"), std::out_of_range);

    std::vector<std::string> errors;
    // Listening starts here, after the unreadable text was peeked at, so whatever that logged is
    // not among the errors compared below.
    GetEngine().OnLog.Add(this, [&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) {
            errors.emplace_back(line);
        }
    });
    EXPECT_FALSE(text.Peek());
    EXPECT_EQ(errors, std::vector<std::string>{"Failed to get data by key 'log_text'"});
}

TEST_F(Storage, TheStoredModelMustBeOfTheSourcesType) {
    auto chart = std::make_unique<Chart>();
    // A model of another type throws, while a null model passes through as null.
    EXPECT_THROW(DataSourceUtilities::ConvertToDataModel(std::move(chart), DataModelType::Of<Logbook>()),
                 std::logic_error);
    EXPECT_FALSE(DataSourceUtilities::ConvertToDataModel(nullptr, DataModelType::Of<Logbook>()));
}

TEST(Serializers, ColoursTakeTheirOwnForm) {
    const JsonTextSerializer serializer;
    // Halves and quarters are exact in binary, so the text and the comparisons need no tolerance.
    const engine::Color color{0.5f, 0.25f, 1, 1};
    const std::string text = serializer.Serialize(SerializedType::Of<engine::Color>(), &color);
    EXPECT_EQ(text, R"({"a":1.0,"r":0.5,"g":0.25,"b":1.0})");
    engine::Color back;
    // The keys come in another order and as whole numbers; both must be accepted.
    serializer.Deserialize(R"({"g":0,"b":0,"r":1,"a":1})", SerializedType::Of<engine::Color>(), &back);
    EXPECT_EQ(back.r, 1);
    EXPECT_EQ(back.g, 0);
    // The alpha was 1 after the previous read, so a 0 shows that null resets the colour instead of
    // leaving it untouched.
    serializer.Deserialize("null", SerializedType::Of<engine::Color>(), &back);
    EXPECT_EQ(back.a, 0);

    // Four bytes survive a round trip; whole bytes are still read as such.
    const Color32 bytes{255, 128, 0, 64};
    Color32 read;
    serializer.Deserialize(serializer.Serialize(SerializedType::Of<Color32>(), &bytes),
                           SerializedType::Of<Color32>(), &read);
    EXPECT_EQ(read, bytes);
    serializer.Deserialize(R"({"r":200,"g":10,"b":0,"a":255})", SerializedType::Of<Color32>(), &read);
    EXPECT_EQ(read, (Color32{200, 10, 0, 255}));
}

TEST(Serializers, TheTextFormOfADocumentIsItsBytesInBase64) {
    const BsonSerializer serializer;
    Chart chart;
    chart.depth = 12;
    std::ostringstream stream;
    serializer.Serialize(stream, SerializedType::Of<Chart>(), &chart);
    const std::string bytes = stream.str();
    // Decoding the text form must give exactly the bytes of the stream form, so either can be read
    // back as the other.
    EXPECT_EQ(DecodeBase64(serializer.Serialize(SerializedType::Of<Chart>(), &chart)),
              std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    Chart back;
    std::istringstream input(bytes);
    serializer.Deserialize(input, SerializedType::Of<Chart>(), &back);
    EXPECT_EQ(back.depth, 12);
}

TEST(Serializers, ADocumentNestedTooDeepIsRefusedRatherThanOverflowingTheStack) {
    // Each level is an empty size, the document type, the name "a" and its end.
    constexpr int Levels = 200'000;
    std::vector<std::uint8_t> bytes;
    for (int level = 0; level < Levels; ++level) {
        bytes.insert(bytes.end(), {0, 0, 0, 0, 0x03, 'a', 0});
    }
    // The innermost document is empty: its size of 5 covers the four size bytes and its end.
    bytes.insert(bytes.end(), {5, 0, 0, 0, 0});
    // One end byte for each level opened above.
    bytes.insert(bytes.end(), Levels, 0);
    Chart chart;
    // The refusal must be an ordinary exception, since a stack overflow could not be caught here.
    EXPECT_THROW(BsonSerializer().FromBytes(bytes, SerializedType::Of<Chart>(), &chart), engine::JsonError);
}

// A storage source whose save fails by throwing, between two that save.
class Throwing final : public DataSourceBase {
public:
    Throwing() : DataSourceBase(DataModelType::Of<Chart>(), "throwing") {}
    bool IsExists() override { return false; }
    void Delete() override {}
    std::string FullTypeName() const override { return "Throwing"; }

protected:
    std::unique_ptr<DataModel> LoadDataModel() override { return nullptr; }
    bool SaveDataModel(DataModel&) override { throw std::runtime_error("rename failed"); }
};

// The native side of a device's storage service, with both folders in the test's data folder.
class StorageNative final : public INativePlugins {
public:
    explicit StorageNative(fs::path root) : root(std::move(root)) {}
    bool HasClass(const std::string& javaClass) const override { return true; }
    NativeValue CallStatic(const std::string&, const std::string& method, const NativeArgs&) override {
        // Counts calls of any method, also those answered with an empty value below.
        ++calls;
        if (method == "getInternalStoragePath") {
            return root.string();
        }
        if (method == "getCacheStoragePath") {
            return (root / "cache").string();
        }
        return {};
    }
    fs::path root;
    int calls = 0;
};

class StorageServices : public Storage {
protected:
    // The member is initialised before this body runs, so the plugin is in place before a test
    // builds its host.
    StorageServices() { InstallNativePlugins(native); }
    // Takes the plugin out again so that it does not stay installed for later tests.
    ~StorageServices() override { InstallNativePlugins(nullptr); }

    std::shared_ptr<StorageNative> native = std::make_shared<StorageNative>(DataFolder() / "device");
};

TEST_F(StorageServices, PausingSavesEverySourceAndCollectsTheirErrors) {
    std::unique_ptr<CommonAppHostBuilder> builder = AppHost::CreateDefault();
    auto first = Source();
    auto throwing = std::make_shared<Throwing>();
    auto third = std::make_shared<FileSystemDataSource<Chart>>("", "chart.dat", folder,
                                                               std::make_shared<BsonSerializer>());
    // The sources are added through the configuration, before the host is built from it.
    ConfigureStorageService(*builder, [&](StorageServiceConfig& config) {
        config.dataSources->Add(first);
        config.dataSources->Add(throwing);
        config.dataSources->Add(third);
    });
    std::shared_ptr<IAppHost> host;
    ASSERT_TRUE(BuildAndRunAsync(*builder, host).IsDone());
    IDataSourceHub& hub = host->StorageService().DataSources();
    // The identifier exists but belongs to a Logbook source, so asking for it as a Chart is an
    // error, not a null result.
    EXPECT_THROW(hub.GetDataSource<Chart>("Logbook"), std::logic_error);
    // Sharing the identifier of a registered source is not enough to count as contained.
    EXPECT_FALSE(hub.Contains(std::make_shared<FileSystemDataSource<Chart>>(
        "throwing", "x.dat", folder, std::make_shared<BsonSerializer>())));
    for (const auto& source : hub.Sources()) {
        source->Load();
    }
    try {
        dynamic_cast<CommonAppHost&>(*host).ProcessAppPause();
        // Reached only if the pause swallowed the error of the throwing source.
        ADD_FAILURE() << "no error";
    } catch (const framework::MultipleErrors& error) {
        EXPECT_STREQ(error.what(), "One or more exceptions occurred in method 'SaveAll'.");
        EXPECT_EQ(error.errors.size(), 1u);
    }
    EXPECT_TRUE(fs::exists(Actual()));
    // This source comes after the throwing one, so its file shows that saving went on past the
    // error.
    EXPECT_TRUE(fs::exists(folder->root / "chart.dat"));

    // The device's folders, asked once each.
    IStorageService& service = host->StorageService();
    EXPECT_EQ(service.GetScopeLocation(StorageScope::Local), (native->root / "Local").string());
    EXPECT_EQ(service.GetScopeLocation(StorageScope::Roaming), (native->root / "Roaming").string());
    EXPECT_EQ(service.GetScopeLocation(StorageScope::Cache), (native->root / "cache").string());
    // Local and Roaming share one answer for the internal folder, so three locations cost two
    // calls.
    EXPECT_EQ(native->calls, 3);  // The host's run and the two folders.
    EXPECT_THROW(service.GetScopeLocation(StorageScope::Undefined), std::logic_error);
    EXPECT_THROW(StorageServiceGeneric().GetScopeLocation(StorageScope::Undefined), std::logic_error);
    // With it gone, a later save through the hub no longer meets the throwing source.
    hub.Remove(throwing);
}

TEST_F(StorageServices, TheSharedModelLoadsAgainAfterItCloses) {
    std::shared_ptr<IAppHost> host;
    ASSERT_TRUE(BuildAndRunAsync(*AppHost::CreateDefault(), host).IsDone());
    SharedLogbook::Instance().voyages = 7;
    EXPECT_EQ(&SharedLogbook::Instance(), &SharedLogbook::Instance());
    SharedLogbook::Instance().Close();
    // Closing takes the source out of the hub as well as saving it.
    EXPECT_FALSE(host->StorageService().DataSources().Contains("SharedLogbook"));
    EXPECT_TRUE(fs::exists(native->root / "Roaming/SharedLogbook.dat"));
    // The model was closed, so the 7 has to come from the file.
    EXPECT_EQ(SharedLogbook::Instance().voyages, 7);
    SharedLogbook::Instance().Close();
}

TEST_F(StorageServices, TheSharedModelBelongsToTheEngineThatLoadedIt) {
    std::shared_ptr<IAppHost> host;
    ASSERT_TRUE(BuildAndRunAsync(*AppHost::CreateDefault(), host).IsDone());
    SharedLogbook::Instance().voyages = 7;  // Never saved.
    // The host goes before the engine it was built on is restarted.
    host.reset();
    RestartEngine();
    // Installed again before the second host is built, so that its folders still lie in the test's
    // data folder.
    InstallNativePlugins(native);

    ASSERT_TRUE(BuildAndRunAsync(*AppHost::CreateDefault(), host).IsDone());
    // The 7 was never written, so a value other than 0 would mean that the model of the previous
    // engine was still in use.
    EXPECT_EQ(SharedLogbook::Instance().voyages, 0);
    // The fresh model is registered with the second host's hub.
    EXPECT_TRUE(host->StorageService().DataSources().Contains("SharedLogbook"));
    SharedLogbook::Instance().Close();
}

}  // namespace
}  // namespace platform
