// A stand-in for the game's high-score classes on the .NET runtime, used by the
// interoperability tests to prove that our high-score file is what .NET's own
// BinaryFormatter writes and reads.
//
//   HighScoreInterop.exe write <case file> <stream file>
//       Builds a list from the case file and serializes it.
//   HighScoreInterop.exe read <stream file> <case file>
//       Deserializes the stream (whatever library name it records) and writes
//       what it holds as a case file.
//
// Case file lines (UTF-8, dates hex-encoded so any text survives):
//   capacity <n>       list capacity (write: taken; read: reported)
//   version <n>        list change counter (write only; set through reflection)
//   entry <score> <hex of the UTF-8 date, or - for a null date>
using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

namespace General.Score {

public class HighScoreManager {
    [Serializable]
    public struct HighScore {
        public string Date;
        public int Score;

        public HighScore(string date, int score) {
            Date = date;
            Score = score;
        }
    }

    [Serializable]
    public class HighScoreList {
        public List<HighScore> Scores = new List<HighScore>();
    }
}

// Maps the game's types to ours whatever library name the stream records.
sealed class AnyLibraryBinder : SerializationBinder {
    const string ENTRY = "General.Score.HighScoreManager+HighScore";

    public override Type BindToType(string assemblyName, string typeName) {
        if (typeName == ENTRY) return typeof(HighScoreManager.HighScore);
        if (typeName == ENTRY + "List") return typeof(HighScoreManager.HighScoreList);
        if (typeName == ENTRY + "[]") return typeof(HighScoreManager.HighScore[]);
        if (typeName.StartsWith("System.Collections.Generic.List`1[[" + ENTRY + ","))
            return typeof(List<HighScoreManager.HighScore>);
        return null;
    }
}

static class Program {
    static string ToHex(string text) {
        if (text == null) return "-";
        var builder = new StringBuilder();
        foreach (byte b in new UTF8Encoding(false).GetBytes(text)) builder.Append(b.ToString("x2"));
        return builder.Length == 0 ? "" : builder.ToString();
    }

    static string FromHex(string hex) {
        if (hex == "-") return null;
        var bytes = new byte[hex.Length / 2];
        for (int i = 0; i < bytes.Length; i++) bytes[i] = Convert.ToByte(hex.Substring(i * 2, 2), 16);
        return new UTF8Encoding(false, true).GetString(bytes);
    }

    static FieldInfo ListField(string name) {
        return typeof(List<HighScoreManager.HighScore>).GetField(name, BindingFlags.NonPublic | BindingFlags.Instance);
    }

    static int Write(string casePath, string streamPath) {
        int capacity = 0;
        int? version = null;
        var entries = new List<HighScoreManager.HighScore>();
        foreach (string line in File.ReadAllLines(casePath, Encoding.UTF8)) {
            string[] parts = line.Split(' ');
            if (parts[0] == "capacity") capacity = int.Parse(parts[1]);
            else if (parts[0] == "version") version = int.Parse(parts[1]);
            else if (parts[0] == "entry")
                entries.Add(new HighScoreManager.HighScore(parts.Length > 2 ? FromHex(parts[2]) : "", int.Parse(parts[1])));
        }
        var list = new HighScoreManager.HighScoreList();
        list.Scores = new List<HighScoreManager.HighScore>(capacity);
        foreach (var entry in entries) list.Scores.Add(entry);
        if (version.HasValue) ListField("_version").SetValue(list.Scores, version.Value);
        using (var stream = File.Create(streamPath)) new BinaryFormatter().Serialize(stream, list);
        return 0;
    }

    static int Read(string streamPath, string casePath) {
        object root;
        using (var stream = File.OpenRead(streamPath)) {
            var formatter = new BinaryFormatter();
            formatter.Binder = new AnyLibraryBinder();
            root = formatter.Deserialize(stream);
        }
        var list = root as HighScoreManager.HighScoreList;
        if (list == null || list.Scores == null) {
            Console.Error.WriteLine("root is not a high-score list");
            return 3;
        }
        var output = new StringBuilder();
        output.Append("capacity ").Append(list.Scores.Capacity).Append('\n');
        foreach (var entry in list.Scores)
            output.Append("entry ").Append(entry.Score).Append(' ').Append(ToHex(entry.Date)).Append('\n');
        File.WriteAllText(casePath, output.ToString(), new UTF8Encoding(false));
        return 0;
    }

    static int Main(string[] args) {
        try {
            if (args.Length == 3 && args[0] == "write") return Write(args[1], args[2]);
            if (args.Length == 3 && args[0] == "read") return Read(args[1], args[2]);
            Console.Error.WriteLine("usage: HighScoreInterop.exe write|read <from> <to>");
            return 2;
        } catch (Exception e) {
            Console.Error.WriteLine(e.ToString());
            return 1;
        }
    }
}

} // namespace General.Score
